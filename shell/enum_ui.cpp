/*
 * Maps a panel identifier to its name by using the enumerator's value as an index into a fixed
 * table: UI_Tools is 11 and gives the twelfth entry, "UI_Tools".
 */
#include "shell/enum_ui.h"

#include <array>

QString NameOf(enum_UI id) {
    // The entries must stand in the order of the enumerators' values, and the size must grow with
    // Max; an entry left out at the end would be a null pointer.
    static constexpr std::array<const char*, 15> kNames = {"UI_main",
                                                           "UI_Equipment",
                                                           "UI_Creature",
                                                           "UI_Aquarium",
                                                           "UI_Set_Date_Time",
                                                           "UI_Add_Aquarium_list",
                                                           "UI_Message",
                                                           "UI_Community_cn",
                                                           "UI_Set_icon",
                                                           "UI_Settings",
                                                           "UI_Wait",
                                                           "UI_Tools",
                                                           "UI_privacypolicy_cn",
                                                           "UI_Consumables",
                                                           "UI_Losses"};
    const int i = static_cast<int>(id);
    // Max is 15, the table's size, so it is turned away here along with negative values.
    if (i < 0 || i >= static_cast<int>(kNames.size())) return {};
    return QString::fromLatin1(kNames[i]);
}
