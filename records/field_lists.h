/*
 * Gives every stored record type a compile-time tuple of entries, each pairing a key's text with a
 * pointer to the member it stands for. Generic code walks a tuple with std::apply and reaches the
 * value through record.*(field.member), so one walker can serve records of different shapes. The
 * traits tell lists of shared records from other members, and NewForReading supplies the starting
 * record that a reader then fills. The order of entries within a tuple is the order of keys in the
 * stored text, so moving an entry changes what is written.
 */
#pragma once
// The one field list of every stored record type: the JSON keys in declared order and the
// members they hold. The writer and the reader of the stored form are both driven by these
// lists, so a field is declared once.
#include <memory>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "records/data_msg.h"
#include "records/local_data.h"

// M is the exact type of the member, so a visitor can choose its handling at compile time from the
// entry alone.
template <class T, class M>
struct Field {
    // Views the string literal made by the macro below, which has static storage, so the view
    // stays valid for the whole run.
    std::string_view name;
    M T::*member;
};

// The primary template has no definition: asking for the list of a type without a specialization
// fails to compile instead of storing nothing.
template <class T>
struct Fields;  // each stored type defines `static constexpr auto list`

// False rather than an error for a type without a list, so templates can branch on it: LocalData
// satisfies it, std::string does not.
template <class T>
concept StoredRecord = requires {
    Fields<T>::list;
};

// Lists of records hold them by shared pointer or by value.
template <class T>
struct IsSharedPtr : std::false_type {};
// Matches the unqualified type alone; a const or reference type falls to the false primary, so
// strip qualifiers before asking.
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// A record's lists of records: those held by shared pointer.
template <class T>
struct IsRecordList : std::false_type {};
// A vector that holds its records by value, such as DefaultList, does not match and counts as no
// record list.
template <class T>
struct IsRecordList<std::vector<std::shared_ptr<T>>> : std::true_type {};

// The key is the member's identifier turned into text, odd spellings included: MaxLimt is stored
// under "MaxLimt". Renaming a member therefore changes its key, and texts stored under the old key
// no longer fill the field.
#define REEF_RECORD_FIELD(T, name) \
    Field<T, decltype(T::name)> { #name, &T::name }

template <>
struct Fields<Data_Note> {
    using T = Data_Note;
    // A misspelled member stops the build, since the macro takes both its type and its address. A
    // member left out of the list compiles, but is neither written nor read.
    static constexpr auto list = std::make_tuple(
        REEF_RECORD_FIELD(T, nID), REEF_RECORD_FIELD(T, CreateTime), REEF_RECORD_FIELD(T, strNote));
};

template <>
struct Fields<Data_Equipment> {
    using T = Data_Equipment;
    // Here bSell stands before SellTime, while Data_Creature has them the other way round. Each
    // order belongs to its own type's stored text; aligning the two would change one of them.
    static constexpr auto list =
        std::make_tuple(REEF_RECORD_FIELD(T, nID), REEF_RECORD_FIELD(T, CreateTime),
                        REEF_RECORD_FIELD(T, bSell), REEF_RECORD_FIELD(T, SellTime),
                        REEF_RECORD_FIELD(T, strName), REEF_RECORD_FIELD(T, nSellPrice),
                        REEF_RECORD_FIELD(T, nType), REEF_RECORD_FIELD(T, strBrand),
                        REEF_RECORD_FIELD(T, strSpecifications), REEF_RECORD_FIELD(T, strAcquired),
                        REEF_RECORD_FIELD(T, nPrice), REEF_RECORD_FIELD(T, strNote),
                        REEF_RECORD_FIELD(T, strIcon), REEF_RECORD_FIELD(T, NotesList));
};

template <>
struct Fields<Data_Creature> {
    using T = Data_Creature;
    static constexpr auto list = std::make_tuple(
        REEF_RECORD_FIELD(T, nID), REEF_RECORD_FIELD(T, CreateTime), REEF_RECORD_FIELD(T, SellTime),
        REEF_RECORD_FIELD(T, bSell), REEF_RECORD_FIELD(T, nSellPrice),
        REEF_RECORD_FIELD(T, DeadTime), REEF_RECORD_FIELD(T, bDead), REEF_RECORD_FIELD(T, strName),
        REEF_RECORD_FIELD(T, nType), REEF_RECORD_FIELD(T, strVariety),
        REEF_RECORD_FIELD(T, strSize), REEF_RECORD_FIELD(T, strAcquired),
        REEF_RECORD_FIELD(T, nPrice), REEF_RECORD_FIELD(T, strNote), REEF_RECORD_FIELD(T, strIcon),
        REEF_RECORD_FIELD(T, NotesList));
};

template <>
struct Fields<Data_Aquarium_Node> {
    using T = Data_Aquarium_Node;
    static constexpr auto list = std::make_tuple(
        REEF_RECORD_FIELD(T, nID), REEF_RECORD_FIELD(T, ItemID), REEF_RECORD_FIELD(T, nType),
        REEF_RECORD_FIELD(T, nPrice), REEF_RECORD_FIELD(T, ItemType));
};

template <>
struct Fields<Data_CustomDefine> {
    using T = Data_CustomDefine;
    static constexpr auto list =
        std::make_tuple(REEF_RECORD_FIELD(T, bActive), REEF_RECORD_FIELD(T, strName),
                        REEF_RECORD_FIELD(T, MaxLimt), REEF_RECORD_FIELD(T, MinLimt));
};

template <>
struct Fields<Data_CustomNode> {
    using T = Data_CustomNode;
    static constexpr auto list =
        std::make_tuple(REEF_RECORD_FIELD(T, nID), REEF_RECORD_FIELD(T, CreateTime),
                        REEF_RECORD_FIELD(T, DataList), REEF_RECORD_FIELD(T, VaidList));
};

template <>
struct Fields<Data_Aquarium_Maintenance> {
    using T = Data_Aquarium_Maintenance;
    static constexpr auto list =
        std::make_tuple(REEF_RECORD_FIELD(T, nID), REEF_RECORD_FIELD(T, CreateTime),
                        REEF_RECORD_FIELD(T, nPercent), REEF_RECORD_FIELD(T, strClean),
                        REEF_RECORD_FIELD(T, strMedicineName), REEF_RECORD_FIELD(T, strCnt),
                        REEF_RECORD_FIELD(T, bChangeWater), REEF_RECORD_FIELD(T, bClean),
                        REEF_RECORD_FIELD(T, bMedicineOn), REEF_RECORD_FIELD(T, nWakeDay),
                        REEF_RECORD_FIELD(T, strNote), REEF_RECORD_FIELD(T, bShowNote));
};

template <>
struct Fields<Data_Consumables> {
    using T = Data_Consumables;
    static constexpr auto list =
        std::make_tuple(REEF_RECORD_FIELD(T, nID), REEF_RECORD_FIELD(T, CreateTime),
                        REEF_RECORD_FIELD(T, strName), REEF_RECORD_FIELD(T, strHeight),
                        REEF_RECORD_FIELD(T, strNote), REEF_RECORD_FIELD(T, nWakeDay));
};

template <>
struct Fields<Data_Aquarium> {
    using T = Data_Aquarium;
    static constexpr auto list = std::make_tuple(
        REEF_RECORD_FIELD(T, nID), REEF_RECORD_FIELD(T, CreateTime), REEF_RECORD_FIELD(T, nType),
        REEF_RECORD_FIELD(T, strName), REEF_RECORD_FIELD(T, strAcquired),
        REEF_RECORD_FIELD(T, strCapacity), REEF_RECORD_FIELD(T, nPrice),
        REEF_RECORD_FIELD(T, strIcon), REEF_RECORD_FIELD(T, bShowDead),
        REEF_RECORD_FIELD(T, NodeList), REEF_RECORD_FIELD(T, ValueList),
        REEF_RECORD_FIELD(T, SetDataList), REEF_RECORD_FIELD(T, MaintenancesList));
};

template <>
struct Fields<LocalData> {
    using T = LocalData;
    // strPassword keeps its entry although it is written empty, so the key stays in the text.
    // EquipMentList, CreatureList, AquariumList and ConsumablesList must keep their relative
    // order, as the texts of list entries are handed out list by list in that order.
    static constexpr auto list =
        std::make_tuple(REEF_RECORD_FIELD(T, NowLanguae), REEF_RECORD_FIELD(T, IsLogin),
                        REEF_RECORD_FIELD(T, strAccount), REEF_RECORD_FIELD(T, strPassword),
                        REEF_RECORD_FIELD(T, LastSaveTime), REEF_RECORD_FIELD(T, bValidData),
                        REEF_RECORD_FIELD(T, FirstLoginTime), REEF_RECORD_FIELD(T, DefaultList),
                        REEF_RECORD_FIELD(T, EquipMentList), REEF_RECORD_FIELD(T, CreatureShow),
                        REEF_RECORD_FIELD(T, CreatureList), REEF_RECORD_FIELD(T, AquariumList),
                        REEF_RECORD_FIELD(T, ConsumablesList));
};

template <>
struct Fields<Data_Msg> {
    using T = Data_Msg;
    static constexpr auto list =
        std::make_tuple(REEF_RECORD_FIELD(T, code), REEF_RECORD_FIELD(T, data));
};

#undef REEF_RECORD_FIELD

// How many lists of records the save record has.
constexpr int RecordListCount() {
    // Adds 1 for each vector of shared pointers and 0 for other fields: the equipment, creature,
    // aquarium and consumables lists give 4, while DefaultList (by value) and CreatureShow
    // (integers) add nothing. The member access yields a reference type, so without remove_cvref_t
    // the trait would match none and the count would be 0.
    int count = 0;
    std::apply(
        [&](const auto&... field) {
            ((count += IsRecordList<
                  std::remove_cvref_t<decltype(std::declval<LocalData>().*(field.member))>>::value),
             ...);
        },
        Fields<LocalData>::list);
    return count;
}

// A record as reading starts it: the constructor's values, and zeros for a placement.
template <class T>
T NewForReading() {
    // The default member initializers run here, so a key missing from the text leaves that
    // default: NowLanguae stays Max, and a Data_Note without nID gets the current tick.
    return T{};
}
// A full specialization is an ordinary function, so it needs inline for several source files to
// include this header without duplicate definitions.
template <>
inline Data_Aquarium_Node NewForReading<Data_Aquarium_Node>() {
    return Data_Aquarium_Node(0, 0, 0, 0, 0);
}
