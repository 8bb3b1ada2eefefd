#pragma once
// The reply record of the server link; not part of the save record.
#include <string>

class Data_Msg {
public:
    std::string code;
    std::string data;
};
