#pragma once
// Panel identifiers. A panel is registered under the identifier whose name is the name of its
// object under the main canvas.
#include <QString>

enum class enum_UI {
    UI_main = 0,
    UI_Equipment = 1,
    UI_Creature = 2,
    UI_Aquarium = 3,
    UI_Set_Date_Time = 4,
    UI_Add_Aquarium_list = 5,
    UI_Message = 6,
    UI_Community_cn = 7,
    UI_Set_icon = 8,
    UI_Settings = 9,
    UI_Wait = 10,
    UI_Tools = 11,
    UI_privacypolicy_cn = 12,
    UI_Consumables = 13,
    UI_Losses = 14,
    Max = 15,  // the count of identifiers; no panel
};

// The identifier's name ("UI_main", ...); empty for Max and values outside the range.
QString NameOf(enum_UI id);
