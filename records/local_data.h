#pragma once
// The save record: the user's whole hobby history. Exactly one is held by Data_Center.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "records/data_aquarium.h"
#include "records/data_consumables.h"
#include "records/data_creature.h"
#include "records/data_custom_define.h"
#include "records/data_equipment.h"
#include "records/enums.h"

class LocalData {
public:
    enum_Language NowLanguae = enum_Language::Max;
    bool IsLogin = false;
    std::string strAccount;
    std::string strPassword;  // legacy slot; always written empty, the password lives elsewhere
    std::int64_t LastSaveTime = 0;
    bool bValidData = false;
    std::int64_t FirstLoginTime = 0;
    std::vector<Data_CustomDefine> DefaultList;
    std::vector<std::shared_ptr<Data_Equipment>> EquipMentList;  // newest CreateTime first
    std::vector<int> CreatureShow;                               // Type_CreatureShow values
    std::vector<std::shared_ptr<Data_Creature>> CreatureList;    // newest CreateTime first
    std::vector<std::shared_ptr<Data_Aquarium>> AquariumList;    // oldest CreateTime first
    std::vector<std::shared_ptr<Data_Consumables>> ConsumablesList;

    // Replace the record with In's nID in place, or append In.
    void SaveEquipMent(std::shared_ptr<Data_Equipment> In);
    void SaveCreature(std::shared_ptr<Data_Creature> In);
    void SaveAquariume(std::shared_ptr<Data_Aquarium> In);
    // Remove the first record with that nID; nothing when none.
    void DelEquipMent(std::int64_t nID);
    void DelCreature(std::int64_t nID);
    void DelAquarium(std::int64_t nID);
    // The first record with that nID, or nullptr.
    std::shared_ptr<Data_Equipment> GetEquipMent(std::int64_t nID) const;
    std::shared_ptr<Data_Creature> GetCreature(std::int64_t nID) const;
    std::shared_ptr<Data_Aquarium> GetAquarium(std::int64_t nID) const;
    void SortEquipList();      // newest first
    void SortCreatureList();   // newest first
    void SortAquariumeList();  // oldest first

    // Totals, computed afresh on every call. Sums are 64-bit so that they never wrap.
    int GetEquipMentCnt() const;
    int GetCreatureNum() const;
    int GetAquariumCnt() const;
    std::int64_t GetEquipMentCost() const;
    std::int64_t GetCreatureCost() const;
    std::int64_t GetAquariumCost() const;
    int GetDeadCreatureCnt() const;
    std::int64_t GetDeadCreatureCost() const;
    int GetCreatureSellNum() const;
    int GetEquipSellNum() const;
    std::int64_t GetCreatureSellPrice() const;
    std::int64_t GetEquipSellPrice() const;
    // The newest entry time over all tanks (each tank's list is left sorted), or now if none.
    std::int64_t GetNewestMaintensanceTime();
    std::int64_t GetNewestResultTime();
};
