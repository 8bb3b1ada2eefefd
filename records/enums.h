#pragma once
// The enumerations of the records and the account screens. They are stored and compared as
// their integer values, so every one has int as its underlying type.

enum class enum_Language : int { EN = 0, CN = 1, Max = 2 };

// Creature-list filter switches, held in LocalData::CreatureShow. Type_All is never stored.
enum class Type_CreatureShow : int {
    Type_All = 0,
    Type_Fish = 1,
    Type_shanhu = 2,
    Type_Other = 3,
    Type_Live = 4,
    Type_LiveAll = 5,
    Type_Selled_All = 6,
    Type_Selled = 7,
    Type_NoSelled = 8,
};

// The equipment-list filter; not stored.
enum class Type_EquipFilter : int { Type_All = 0, Type_Selled = 1, Type_NoSelled = 2, max = 3 };

// Account request kinds.
enum class enum_Msg : int {
    Login = 0,
    GetCode = 1,
    ChangePassWorld = 2,
    UpLoad = 3,
    DownLoad = 4,
    Del = 5,
};

// The account area's state on the settings screen.
enum class UIState : int { NotLogin = 0, Logined = 1, ForGetPassWorld = 2 };

// Kinds of server event.
enum class WebEvent : int { LOG = 0, CHECK_VERSION = 1 };
