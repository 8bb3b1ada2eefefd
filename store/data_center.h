#pragma once
// The store object: the one save record, every operation through which screens read and change
// it, the type catalogs, the totals, persistence under the preference store and the backup blob.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/enums.h"
#include "records/local_data.h"
#include "records/record_host.h"
#include "records/stored_form_cache.h"

class Data_Center final : public RecordHost {
public:
    // Preference keys of the save record.
    static constexpr const char* kSaveKey = "userdata_1";
    static constexpr const char* kLegacySaveKey = "userdata";
    // The credential store's entry for the account password.
    static constexpr const char* kPasswordKey = "account_password";

    // The one store object, made on first use.
    static Data_Center& Instance();
    // Discards the store object; the next Instance() makes a new one (tests).
    static void ResetInstance();

    Data_Center();
    ~Data_Center() override;
    Data_Center(const Data_Center&) = delete;
    Data_Center& operator=(const Data_Center&) = delete;

    // Type catalogs: names are localization keys, icons are picture names, indexed by nType.
    std::vector<std::string> EquipMent_Type;
    std::vector<std::string> Creature_Type;
    std::vector<std::string> Creature_Icon;
    std::vector<std::string> Aquarium_Type;
    std::vector<std::string> EquipMent_Icon;

    // Adding a new record: it takes an identity that no other record of its list holds, is
    // saved (sorted in, and the save record written) and stays the record the caller holds.
    void Add_EquipMent(std::shared_ptr<Data_Equipment> In);
    void Add_Creature(std::shared_ptr<Data_Creature> In);
    void Add_Aquarium(std::shared_ptr<Data_Aquarium> In);
    // A new water test or maintenance entry of a tank, likewise; the caller writes.
    void AddCustomNode(Data_Aquarium& tank, std::shared_ptr<Data_CustomNode> In);
    void AddMaintenance(Data_Aquarium& tank, std::shared_ptr<Data_Aquarium_Maintenance> In);

    // Equipment. Lists are given out live.
    void Save_EquipMent(std::shared_ptr<Data_Equipment> In, bool bSaveToLocal);
    void Del_EquipMent(std::int64_t nID, bool bSaveToLocal);
    std::shared_ptr<Data_Equipment> GetEquipMent(std::int64_t nID) const;
    std::vector<std::shared_ptr<Data_Equipment>>& GetAllEquipMent();
    void SortEquipList();
    void CheckEquipList();

    // Creatures.
    void Save_Creature(std::shared_ptr<Data_Creature> In, bool bSaveToLocal);
    void Del_Creature(std::int64_t nID, bool bSaveToLocal);
    std::shared_ptr<Data_Creature> GetCreature(std::int64_t nTime) const;  // by nID
    std::vector<std::shared_ptr<Data_Creature>>& GetAllCreature();
    void SortCreatureList();
    void CheckCreatureList();

    // Tanks.
    void Save_Aquarium(std::shared_ptr<Data_Aquarium> In, bool bSaveToLocal);
    void Del_Aquarium(std::int64_t nID, bool bSaveToLocal);
    std::shared_ptr<Data_Aquarium> GetAquarium(std::int64_t nID) const;
    std::vector<std::shared_ptr<Data_Aquarium>>& GetAllAquarium();

    // The creature filter list (Type_CreatureShow values); each change writes.
    void SetCreatureShow(int nValue);
    void RemoveCreatureShow(int nValue);
    void ClearAllCreatureShow();
    std::vector<int>& GetCreatureShow();

    // The default water-parameter set: filled with the nine defaults when empty (no write).
    std::vector<Data_CustomDefine>& GetDefaultSetList();
    // Replaces the default set with copies of In's entries, then writes.
    void SetDefaultList(const std::vector<Data_CustomDefine>& In);

    // Consumables. A consumable added anew takes an identity no other one holds.
    void AddConusemData(std::shared_ptr<Data_Consumables> In);
    void RemoveConusemData(std::int64_t id);
    std::vector<std::shared_ptr<Data_Consumables>>& GetConsumableList();

    // Catalog lookups; beyond the end "Other" for names and "Help" for pictures.
    std::string GetEquipmentTypeName(int nType) const;
    std::string GeCreatureTypeName(int nType) const;
    std::string GeEquipMentIcon(int nType) const;
    std::string GeCreatureIcon(int nType) const;

    // Totals over the whole save record. Sums are 64-bit so that they never wrap.
    int GetEquipMentCnt() const;
    int GetCreatureNum() const;
    int GetAquariumCnt() const;
    std::int64_t GetEquipMentCost() const;
    std::int64_t GetCreatureCost() const;
    std::int64_t GetAquariumCost() const;
    int GetAllDeadCnt() const;
    std::int64_t GetAllDeadCost() const;
    int GetCreatureSellNum() const;
    int GetEquipSellNum() const;
    std::int64_t GetCreatureSellPrice() const;
    std::int64_t GetEquipSellPrice() const;
    std::int64_t GetNewestMaintenance();
    std::int64_t GetneNewestResult();

    // Persistence. SaveToLocal serializes the record and hands the text to the preference
    // store, whose writer thread makes it durable; WaitForSaves waits until every text handed
    // over is durable (false when the last write failed). The app waits at quit, and the
    // backup blob waits before it is made. SaveToLocal writes the whole record, since anything
    // may have changed; a record changed in place is saved by SaveChanged, which writes that
    // record anew and reuses the stored form of the rest (a note, a placement, a water test or a
    // maintenance entry is saved through the record that holds it). The operations above
    // write only what they changed.
    void SaveToLocal();
    void SaveChanged(const Data_Equipment& record) { SaveChangedEntry(&record); }
    void SaveChanged(const Data_Creature& record) { SaveChangedEntry(&record); }
    void SaveChanged(const Data_Aquarium& record) { SaveChangedEntry(&record); }
    void SaveChanged(const Data_Consumables& record) { SaveChangedEntry(&record); }
    // Marks a record changed in place for the next save, when several change at once.
    void MarkChanged(const Data_Equipment& record) { storedForm_.Mark(&record); }
    void MarkChanged(const Data_Creature& record) { storedForm_.Mark(&record); }
    void MarkChanged(const Data_Aquarium& record) { storedForm_.Mark(&record); }
    void MarkChanged(const Data_Consumables& record) { storedForm_.Mark(&record); }
    bool WaitForSaves();
    bool LoadSaveData();
    void CheckSaveData();
    void ClearSaveData();
    std::string GetJsonString();  // the backup blob
    bool DownLoadFromServer(const std::string& strInfo);
    // The save record's JSON text as it is stored (password field empty).
    std::string GetStoredJson();
    // Replaces the save record with the one in a JSON text and writes it, as a restore does;
    // false, with nothing changed, when the text is not a save record.
    bool RestoreFromJson(const std::string& json);
    const LocalData& GetSaveData() const { return SaveData; }

    // What the user must be told about their data, each once per run: the preference store
    // that could not be read was kept aside (argument: the file it was moved to), its damaged
    // journal was kept aside (argument: the copy), its folder cannot be written (argument: the
    // folder; then a failed save is not told again), a save did not reach the disk. key is the
    // localization key of the text; {0} in it takes the argument.
    struct UserNotice {
        std::string key;
        std::string argument;
    };
    static constexpr const char* kKeptStoreNotice = "122";
    static constexpr const char* kSaveFailedNotice = "123";
    static constexpr const char* kReadOnlyFolderNotice = "1600";
    static constexpr const char* kFullDiskNotice = "1601";
    static constexpr const char* kUnwritableFolderNotice = "1602";
    static constexpr const char* kKeptJournalNotice = "1603";
    std::optional<UserNotice> TakeUserNotice();

    // Account and first-use fields.
    std::string GetEmail() const;
    std::string GetPassWorld() const;
    std::int64_t GetLastSaveTime() const;
    bool IsLogined() const;
    void SaveLoginState(bool bLogin, const std::string& strEmail, const std::string& strPass);
    void SaveUpLoadTime(std::int64_t nTime);
    void SaveLoginTime();
    std::int64_t GetFirstLoginTime();

    // Language. GetNowLanguage never returns Max: an unchosen language follows the device.
    enum_Language GetNowLanguage();
    void CheckLanuage();
    void ChangeLanuage(enum_Language In, bool bSave);

    // RecordHost
    const LocalData& HostSaveData() const override { return SaveData; }
    void HostSaveToLocal() override { SaveToLocal(); }
    void HostSaveChanged(const Data_Aquarium& tank) override { SaveChanged(tank); }
    void HostMarkChanged(const Data_Aquarium& tank) override { MarkChanged(tank); }

private:
    void FillCatalogs();
    // Moves a password met in the record into the credential store; true when one was moved.
    bool MovePassword(LocalData& record);
    // Writes what changed since the last save: the records marked, the lists' order, the
    // small fields.
    void SaveChanges();
    void SaveChangedEntry(const void* entry);  // marks the entry, then saves
    // Stores the save record's text under its key and asks for a flush.
    void StoreJson(std::string json);
    void StorePieces(TextPieces pieces);
    // Keeps an unreadable stored text under a key of its own before a write can replace it.
    void KeepUnreadable(const std::string& key, const std::string& text);

    LocalData SaveData;
    StoredFormCache storedForm_;  // SaveData's stored form in pieces, from the last save
    // The password when the credential store refused it, so that this run can still log in.
    std::string passwordFallback_;
    bool keptStoreTold_ = false;
    bool saveFailureTold_ = false;
    bool keptJournalTold_ = false;
};
