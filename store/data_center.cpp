/*
 * Keeps the save record in memory and carries out the changes that screens ask for. A typical
 * change marks the record in storedForm_, updates the list in SaveData, sorts it again and then
 * calls SaveChanges, which writes only what was marked or reordered. The getters hand out the live
 * lists, so a caller that edits through them must mark or save the record itself. Operations that
 * cannot know what was edited call SaveToLocal, which writes everything. While it exists, the
 * object is registered as the record host, through which records can ask for a save.
 */
#include "store/data_center.h"

#include <algorithm>
#include <unordered_set>

#include "platform/device.h"
#include "records/list_ops.h"

namespace {

// A static inside a function is made on the first call, so it does not depend on the order in
// which source files are initialized. The pointer is returned by reference so that Instance can
// fill it and ResetInstance can empty it.
std::unique_ptr<Data_Center>& TheInstance() {
    static std::unique_ptr<Data_Center> instance;
    return instance;
}

// Makes every nID of the list unique: a later record whose nID is taken gets the next free
// value above it; the first of a group of equal identities keeps its own. Placements that
// referred to a changed identity are not updated.
template <class T>
void RepairIdentities(std::vector<std::shared_ptr<T>>& list) {
    // Identities 5, 5, 6 become 5, 6, 7: the second 5 moves to 6, which then pushes the original 6
    // on to 7. A record can thus change although its identity was unique before. The entries must
    // not be null.
    std::unordered_set<std::int64_t> seen;
    seen.reserve(list.size() * 2);
    for (auto& record : list) {
        // Wraps past the largest identity rather than overflowing.
        while (seen.count(record->nID))
            record->nID = static_cast<std::int64_t>(static_cast<std::uint64_t>(record->nID) + 1);
        seen.insert(record->nID);
    }
}

// The result refers to the catalog or to beyond. Callers pass beyond as a literal, whose temporary
// string ends with the full expression, so the result has to be copied at once, as the lookups
// below do by returning a string.
const std::string& CatalogEntry(const std::vector<std::string>& catalog, int nType,
                                const std::string& beyond) {
    if (nType < 0 || static_cast<std::size_t>(nType) >= catalog.size()) return beyond;
    return catalog[static_cast<std::size_t>(nType)];
}

}  // namespace

Data_Center& Data_Center::Instance() {
    auto& instance = TheInstance();
    if (!instance) instance = std::make_unique<Data_Center>();
    return *instance;
}

// References obtained from Instance() before this call are dangling after it.
void Data_Center::ResetInstance() { TheInstance().reset(); }

// Only the catalogs are filled here; the stored record is not read until LoadSaveData is called.
Data_Center::Data_Center() {
    FillCatalogs();
    SetRecordHost(this);
}

Data_Center::~Data_Center() {
    // Another store object may have registered itself since; its registration must survive the end
    // of this one.
    if (GetRecordHost() == this) SetRecordHost(nullptr);
}

// The position in a list is the nType kept in the records, so inserting or reordering entries
// would change the type of what is already saved. Names and pictures run in parallel: nType 3 is
// name "32" with icon_lamp_256. A new type needs an entry in both lists.
void Data_Center::FillCatalogs() {
    EquipMent_Type = {"29", "30", "31", "32", "33", "34", "35", "36", "37", "38", "39", "90", "40"};
    EquipMent_Icon = {"icon_food_256",
                      "icon_medicine_256",
                      "icon_filtermedia_256",
                      "icon_lamp_256",
                      "icon_pump_256",
                      "icon_wavemaker_256",
                      "icon_proteinskimmer_256",
                      "icon_thermometer_256",
                      "icon_heater_256",
                      "icon_chiller_256",
                      "icon_cleaningtools_256",
                      "icon_Detection",
                      "Help"};
    Creature_Type = {"48", "49", "50", "51", "40"};
    Creature_Icon = {"icon_fish_256", "icon_coral_256", "icon_wujizhui_256", "icon_haizao_256",
                     "Help"};
    Aquarium_Type = {"66", "67", "68", "40"};
}

// Adding

void Data_Center::Add_EquipMent(std::shared_ptr<Data_Equipment> In) {
    if (!In) return;
    // The identity is settled first, because Save_EquipMent marks the record and may write it
    // straight away.
    list_ops::GiveFreeId(SaveData.EquipMentList, *In);
    Save_EquipMent(std::move(In), true);
}

void Data_Center::Add_Creature(std::shared_ptr<Data_Creature> In) {
    if (!In) return;
    list_ops::GiveFreeId(SaveData.CreatureList, *In);
    Save_Creature(std::move(In), true);
}

void Data_Center::Add_Aquarium(std::shared_ptr<Data_Aquarium> In) {
    if (!In) return;
    list_ops::GiveFreeId(SaveData.AquariumList, *In);
    Save_Aquarium(std::move(In), true);
}

void Data_Center::AddCustomNode(Data_Aquarium& tank, std::shared_ptr<Data_CustomNode> In) {
    if (!In) return;
    // Checked against this tank's tests only, so tests of different tanks may share an identity.
    list_ops::GiveFreeId(tank.ValueList, *In);
    tank.AddCustomNode(std::move(In));
}

void Data_Center::AddMaintenance(Data_Aquarium& tank,
                                 std::shared_ptr<Data_Aquarium_Maintenance> In) {
    if (!In) return;
    list_ops::GiveFreeId(tank.MaintenancesList, *In);
    tank.AddMaintenace(std::move(In));
}

// Equipment

void Data_Center::Save_EquipMent(std::shared_ptr<Data_Equipment> In, bool bSaveToLocal) {
    // The mark comes before the move, which leaves In empty. It makes the next save write this
    // record anew instead of reusing its earlier stored form.
    storedForm_.Mark(In.get());
    SaveData.SaveEquipMent(std::move(In));
    // The edit may have changed what the list is sorted by, so the order is restored after every
    // save of a record.
    SaveData.SortEquipList();
    if (bSaveToLocal) SaveChanges();
}

void Data_Center::Del_EquipMent(std::int64_t nID, bool bSaveToLocal) {
    SaveData.DelEquipMent(nID);
    // Without bSaveToLocal the removal exists only in memory until a later save, which lets a
    // caller make several changes and write once.
    if (bSaveToLocal) SaveChanges();
}

std::shared_ptr<Data_Equipment> Data_Center::GetEquipMent(std::int64_t nID) const {
    return SaveData.GetEquipMent(nID);
}

std::vector<std::shared_ptr<Data_Equipment>>& Data_Center::GetAllEquipMent() {
    return SaveData.EquipMentList;
}

void Data_Center::SortEquipList() {
    SaveData.SortEquipList();
    // Writes the whole record, since the list is handed out live and its entries may have been
    // edited without a mark.
    SaveToLocal();
}

void Data_Center::CheckEquipList() {
    RepairIdentities(SaveData.EquipMentList);
    // RepairIdentities changes records without marking them, so SaveChanges could reuse stored
    // text that still has the old identities.
    SaveToLocal();
}

// Creatures

void Data_Center::Save_Creature(std::shared_ptr<Data_Creature> In, bool bSaveToLocal) {
    storedForm_.Mark(In.get());
    SaveData.SaveCreature(std::move(In));
    SaveData.SortCreatureList();
    if (bSaveToLocal) SaveChanges();
}

void Data_Center::Del_Creature(std::int64_t nID, bool bSaveToLocal) {
    SaveData.DelCreature(nID);
    if (bSaveToLocal) SaveChanges();
}

std::shared_ptr<Data_Creature> Data_Center::GetCreature(std::int64_t nTime) const {
    return SaveData.GetCreature(nTime);
}

std::vector<std::shared_ptr<Data_Creature>>& Data_Center::GetAllCreature() {
    return SaveData.CreatureList;
}

void Data_Center::SortCreatureList() {
    SaveData.SortCreatureList();
    SaveToLocal();
}

void Data_Center::CheckCreatureList() {
    RepairIdentities(SaveData.CreatureList);
    SaveToLocal();
}

// Tanks

void Data_Center::Save_Aquarium(std::shared_ptr<Data_Aquarium> In, bool bSaveToLocal) {
    storedForm_.Mark(In.get());
    SaveData.SaveAquariume(std::move(In));
    SaveData.SortAquariumeList();
    if (bSaveToLocal) SaveChanges();
}

void Data_Center::Del_Aquarium(std::int64_t nID, bool bSaveToLocal) {
    SaveData.DelAquarium(nID);
    if (bSaveToLocal) SaveChanges();
}

std::shared_ptr<Data_Aquarium> Data_Center::GetAquarium(std::int64_t nID) const {
    return SaveData.GetAquarium(nID);
}

std::vector<std::shared_ptr<Data_Aquarium>>& Data_Center::GetAllAquarium() {
    return SaveData.AquariumList;
}

// Creature filter

void Data_Center::SetCreatureShow(int nValue) {
    auto& show = SaveData.CreatureShow;
    // Keeps each value in the list once, which is why RemoveCreatureShow needs to erase only one
    // match.
    if (std::find(show.begin(), show.end(), nValue) == show.end()) show.push_back(nValue);
    SaveChanges();
}

void Data_Center::RemoveCreatureShow(int nValue) {
    auto& show = SaveData.CreatureShow;
    auto it = std::find(show.begin(), show.end(), nValue);
    if (it != show.end()) show.erase(it);
    SaveChanges();
}

void Data_Center::ClearAllCreatureShow() {
    SaveData.CreatureShow.clear();
    SaveChanges();
}

std::vector<int>& Data_Center::GetCreatureShow() { return SaveData.CreatureShow; }

// Default water-parameter set

std::vector<Data_CustomDefine>& Data_Center::GetDefaultSetList() {
    auto& list = SaveData.DefaultList;
    // An emptied set is filled again on the next call. The entries stand in the slot order of the
    // water-test table, NH3 first and PH last, with the higher number of each pair first, such as
    // 7.5 and 6.5 for KH.
    if (list.empty()) {
        list = {
            {true, "NH3", 0.02f, 0.0f},   {true, "NO2", 0.02f, 0.0f},
            {true, "NO3", 10.0f, 0.0f},   {true, "PO4", 0.03f, 0.0f},
            {true, "KH", 7.5f, 6.5f},     {true, "Mg", 1450.0f, 1350.0f},
            {true, "Ca", 440.0f, 420.0f}, {true, "K", 420.0f, 320.0f},
            {true, "PH", 8.4f, 7.8f},
        };
    }
    return list;
}

void Data_Center::SetDefaultList(const std::vector<Data_CustomDefine>& In) {
    // Copied, so that In may be SaveData.DefaultList itself or a tank's set.
    std::vector<Data_CustomDefine> copy = In;
    SaveData.DefaultList = std::move(copy);
    SaveChanges();
}

// Consumables

void Data_Center::AddConusemData(std::shared_ptr<Data_Consumables> In) {
    auto& list = SaveData.ConsumablesList;
    storedForm_.Mark(In.get());  // a consumable already listed was changed in place
    // The search compares pointers, not identities. The object already listed is only marked and
    // saved, while a different object with the same nID counts as new and is given a free one.
    if (In && std::find(list.begin(), list.end(), In) == list.end()) {
        list_ops::GiveFreeId(list, *In);
        list.push_back(std::move(In));
    }
    SaveChanges();
}

void Data_Center::RemoveConusemData(std::int64_t id) {
    // Writes only when an entry was really erased, so an unknown id costs no save.
    if (list_ops::EraseById(SaveData.ConsumablesList, id)) SaveChanges();
}

std::vector<std::shared_ptr<Data_Consumables>>& Data_Center::GetConsumableList() {
    return SaveData.ConsumablesList;
}

// Catalog lookups

std::string Data_Center::GetEquipmentTypeName(int nType) const {
    return CatalogEntry(EquipMent_Type, nType, "Other");
}

std::string Data_Center::GeCreatureTypeName(int nType) const {
    return CatalogEntry(Creature_Type, nType, "Other");
}

std::string Data_Center::GeEquipMentIcon(int nType) const {
    return CatalogEntry(EquipMent_Icon, nType, "Help");
}

std::string Data_Center::GeCreatureIcon(int nType) const {
    // Bounded by the name catalog, which has as many entries as the pictures.
    if (nType < 0 || static_cast<std::size_t>(nType) >= Creature_Type.size()) return "Help";
    // CatalogEntry checks the picture list's own length as well, so a name without a picture still
    // gives "Help".
    return CatalogEntry(Creature_Icon, nType, "Help");
}

// Totals

int Data_Center::GetEquipMentCnt() const { return SaveData.GetEquipMentCnt(); }
// The totals are asked of SaveData on each call and not cached here, so no change to the lists has
// to refresh them.
int Data_Center::GetCreatureNum() const { return SaveData.GetCreatureNum(); }
int Data_Center::GetAquariumCnt() const { return SaveData.GetAquariumCnt(); }
std::int64_t Data_Center::GetEquipMentCost() const { return SaveData.GetEquipMentCost(); }
std::int64_t Data_Center::GetCreatureCost() const { return SaveData.GetCreatureCost(); }
std::int64_t Data_Center::GetAquariumCost() const { return SaveData.GetAquariumCost(); }
int Data_Center::GetAllDeadCnt() const { return SaveData.GetDeadCreatureCnt(); }
std::int64_t Data_Center::GetAllDeadCost() const { return SaveData.GetDeadCreatureCost(); }
int Data_Center::GetCreatureSellNum() const { return SaveData.GetCreatureSellNum(); }
int Data_Center::GetEquipSellNum() const { return SaveData.GetEquipSellNum(); }
std::int64_t Data_Center::GetCreatureSellPrice() const { return SaveData.GetCreatureSellPrice(); }
std::int64_t Data_Center::GetEquipSellPrice() const { return SaveData.GetEquipSellPrice(); }
std::int64_t Data_Center::GetNewestMaintenance() { return SaveData.GetNewestMaintensanceTime(); }
std::int64_t Data_Center::GetneNewestResult() { return SaveData.GetNewestResultTime(); }

// Language

enum_Language Data_Center::GetNowLanguage() {
    // Max stands for a language not yet chosen. It is resolved before the return, which is why
    // this getter is not const.
    CheckLanuage();
    return SaveData.NowLanguae;
}

void Data_Center::CheckLanuage() {
    // A language once set is kept even if the device's language changes later. The value picked
    // here is not written at once; it goes out with a later save.
    if (SaveData.NowLanguae != enum_Language::Max) return;
    // The device names its language as the usage log does: Chinese, ChineseSimplified,
    // ChineseTraditional for the three forms of Chinese.
    const std::string& language = platform::Device().language;
    // rfind with position 0 tests only the start of the text: "ChineseTraditional" gives CN, and
    // "French" gives EN like everything else.
    SaveData.NowLanguae = language.rfind("Chinese", 0) == 0 ? enum_Language::CN : enum_Language::EN;
}

// Passing Max makes the language unchosen again, and the next GetNowLanguage takes it from the
// device.
void Data_Center::ChangeLanuage(enum_Language In, bool bSave) {
    SaveData.NowLanguae = In;
    if (bSave) SaveChanges();
}
