#pragma once
// A dated note on an equipment item or a creature.
#include <cstdint>
#include <string>

#include "core/tick.h"

class Data_Note {
public:
    std::int64_t nID = TickNow();
    std::int64_t CreateTime = 0;  // the note's date, set by the note editor
    std::string strNote;
};
