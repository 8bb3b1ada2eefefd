#pragma once
// The one field list of every stored record type: the JSON keys in declared order and the
// members they hold. The writer and the reader of the stored form are both driven by these
// lists, so a field is declared once.
#include <memory>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "records/data_msg.h"
#include "records/local_data.h"

template <class T, class M>
struct Field {
    std::string_view name;
    M T::*member;
};

template <class T>
struct Fields;  // each stored type defines `static constexpr auto list`

template <class T>
concept StoredRecord = requires {
    Fields<T>::list;
};

// Lists of records hold them by shared pointer or by value.
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

#define REEF_FIELD(T, name) \
    Field<T, decltype(T::name)> { #name, &T::name }

template <>
struct Fields<Data_Note> {
    using T = Data_Note;
    static constexpr auto list =
        std::make_tuple(REEF_FIELD(T, nID), REEF_FIELD(T, CreateTime), REEF_FIELD(T, strNote));
};

template <>
struct Fields<Data_Equipment> {
    using T = Data_Equipment;
    static constexpr auto list = std::make_tuple(
        REEF_FIELD(T, nID), REEF_FIELD(T, CreateTime), REEF_FIELD(T, bSell),
        REEF_FIELD(T, SellTime), REEF_FIELD(T, strName), REEF_FIELD(T, nSellPrice),
        REEF_FIELD(T, nType), REEF_FIELD(T, strBrand), REEF_FIELD(T, strSpecifications),
        REEF_FIELD(T, strAcquired), REEF_FIELD(T, nPrice), REEF_FIELD(T, strNote),
        REEF_FIELD(T, strIcon), REEF_FIELD(T, NotesList));
};

template <>
struct Fields<Data_Creature> {
    using T = Data_Creature;
    static constexpr auto list =
        std::make_tuple(REEF_FIELD(T, nID), REEF_FIELD(T, CreateTime), REEF_FIELD(T, SellTime),
                        REEF_FIELD(T, bSell), REEF_FIELD(T, nSellPrice), REEF_FIELD(T, DeadTime),
                        REEF_FIELD(T, bDead), REEF_FIELD(T, strName), REEF_FIELD(T, nType),
                        REEF_FIELD(T, strVariety), REEF_FIELD(T, strSize),
                        REEF_FIELD(T, strAcquired), REEF_FIELD(T, nPrice), REEF_FIELD(T, strNote),
                        REEF_FIELD(T, strIcon), REEF_FIELD(T, NotesList));
};

template <>
struct Fields<Data_Aquarium_Node> {
    using T = Data_Aquarium_Node;
    static constexpr auto list =
        std::make_tuple(REEF_FIELD(T, nID), REEF_FIELD(T, ItemID), REEF_FIELD(T, nType),
                        REEF_FIELD(T, nPrice), REEF_FIELD(T, ItemType));
};

template <>
struct Fields<Data_CustomDefine> {
    using T = Data_CustomDefine;
    static constexpr auto list = std::make_tuple(REEF_FIELD(T, bActive), REEF_FIELD(T, strName),
                                                 REEF_FIELD(T, MaxLimt), REEF_FIELD(T, MinLimt));
};

template <>
struct Fields<Data_CustomNode> {
    using T = Data_CustomNode;
    static constexpr auto list = std::make_tuple(REEF_FIELD(T, nID), REEF_FIELD(T, CreateTime),
                                                 REEF_FIELD(T, DataList), REEF_FIELD(T, VaidList));
};

template <>
struct Fields<Data_Aquarium_Maintenance> {
    using T = Data_Aquarium_Maintenance;
    static constexpr auto list = std::make_tuple(
        REEF_FIELD(T, nID), REEF_FIELD(T, CreateTime), REEF_FIELD(T, nPercent),
        REEF_FIELD(T, strClean), REEF_FIELD(T, strMedicineName), REEF_FIELD(T, strCnt),
        REEF_FIELD(T, bChangeWater), REEF_FIELD(T, bClean), REEF_FIELD(T, bMedicineOn),
        REEF_FIELD(T, nWakeDay), REEF_FIELD(T, strNote), REEF_FIELD(T, bShowNote));
};

template <>
struct Fields<Data_Consumables> {
    using T = Data_Consumables;
    static constexpr auto list =
        std::make_tuple(REEF_FIELD(T, nID), REEF_FIELD(T, CreateTime), REEF_FIELD(T, strName),
                        REEF_FIELD(T, strHeight), REEF_FIELD(T, strNote), REEF_FIELD(T, nWakeDay));
};

template <>
struct Fields<Data_Aquarium> {
    using T = Data_Aquarium;
    static constexpr auto list = std::make_tuple(
        REEF_FIELD(T, nID), REEF_FIELD(T, CreateTime), REEF_FIELD(T, nType), REEF_FIELD(T, strName),
        REEF_FIELD(T, strAcquired), REEF_FIELD(T, strCapacity), REEF_FIELD(T, nPrice),
        REEF_FIELD(T, strIcon), REEF_FIELD(T, bShowDead), REEF_FIELD(T, NodeList),
        REEF_FIELD(T, ValueList), REEF_FIELD(T, SetDataList), REEF_FIELD(T, MaintenancesList));
};

template <>
struct Fields<LocalData> {
    using T = LocalData;
    static constexpr auto list = std::make_tuple(
        REEF_FIELD(T, NowLanguae), REEF_FIELD(T, IsLogin), REEF_FIELD(T, strAccount),
        REEF_FIELD(T, strPassword), REEF_FIELD(T, LastSaveTime), REEF_FIELD(T, bValidData),
        REEF_FIELD(T, FirstLoginTime), REEF_FIELD(T, DefaultList), REEF_FIELD(T, EquipMentList),
        REEF_FIELD(T, CreatureShow), REEF_FIELD(T, CreatureList), REEF_FIELD(T, AquariumList),
        REEF_FIELD(T, ConsumablesList));
};

template <>
struct Fields<Data_Msg> {
    using T = Data_Msg;
    static constexpr auto list = std::make_tuple(REEF_FIELD(T, code), REEF_FIELD(T, data));
};

#undef REEF_FIELD

// A record as reading starts it: the constructor's values, and zeros for a placement.
template <class T>
T NewForReading() {
    return T{};
}
template <>
inline Data_Aquarium_Node NewForReading<Data_Aquarium_Node>() {
    return Data_Aquarium_Node(0, 0, 0, 0, 0);
}
