#pragma once
// One water parameter of a parameter set. Held by value in every list, so each tank's set and
// the default set are separate copies.
#include <string>

class Data_CustomDefine {
public:
    bool bActive = true;
    std::string strName;
    float MaxLimt = 0;
    float MinLimt = 0;

    Data_CustomDefine() = default;
    Data_CustomDefine(bool bAct, std::string strIn, float fMax, float fMin)
        : bActive(bAct), strName(std::move(strIn)), MaxLimt(fMax), MinLimt(fMin) {}
};
