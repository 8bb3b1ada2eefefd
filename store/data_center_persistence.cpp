// Persistence of the save record under the preference store, the backup blob, and the account
// and first-use fields.
#include <string_view>
#include <utility>

#include "core/clock.h"
#include "core/log.h"
#include "core/tick.h"
#include "platform/credential_store.h"
#include "platform/pref_store.h"
#include "records/stored_form.h"
#include "store/backup_blob.h"
#include "store/data_center.h"
#include "store/password_text.h"

namespace {

std::string ReadFailure(const ReadResult& result) {
    return result.status == ReadStatus::NotJson
               ? "the save record is not JSON: " + result.error
               : "the save record is not a record: " + result.error;
}

}  // namespace

bool Data_Center::MovePassword(LocalData& record) {
    if (record.strPassword.empty()) return false;
    if (!platform::Credentials().Write(kPasswordKey, record.strPassword)) {
        core::Log(
            "The credential store did not take the account password; it is kept for "
            "this run only");
        passwordFallback_ = record.strPassword;
    } else {
        passwordFallback_.clear();
    }
    record.strPassword.clear();
    return true;
}

std::string Data_Center::GetStoredJson() {
    MovePassword(SaveData);
    return ToJson(SaveData);
}

void Data_Center::SaveToLocal() {
    storedForm_.MarkAll();
    SaveChanges();
}

// The overloads in the header keep entries to the records the stored form holds in lists.
void Data_Center::SaveChangedEntry(const void* entry) {
    storedForm_.Mark(entry);
    SaveChanges();
}

void Data_Center::SaveChanges() {
    MovePassword(SaveData);
    StorePieces(storedForm_.Write(SaveData));
}

// The text is handed to the preference store, whose writer thread makes it durable; the caller
// goes on at once. Edits made while a write runs are stored together by the next one.
void Data_Center::StoreJson(std::string json) {
    core::Log("Save To Local : ", json);
    auto& prefs = platform::Prefs();
    prefs.SetString(kSaveKey, std::move(json));
    prefs.FlushLater();
}

// The same for a text in pieces: the store's writer joins them, and the log line is made from
// the start of the text alone.
void Data_Center::StorePieces(TextPieces pieces) {
    std::string start;
    for (const auto& piece : pieces) {
        if (start.size() > core::kLogLineLimit) break;
        start.append(piece.text);
    }
    core::Log("Save To Local : ", start, PiecesSize(pieces));
    auto& prefs = platform::Prefs();
    prefs.SetPieces(kSaveKey, std::move(pieces));
    prefs.FlushLater();
}

bool Data_Center::WaitForSaves() { return platform::Prefs().Flush(); }

std::optional<Data_Center::UserNotice> Data_Center::TakeUserNotice() {
    auto& prefs = platform::Prefs();
    if (!keptStoreTold_ && !prefs.KeptFile().empty()) {
        keptStoreTold_ = true;
        return UserNotice{kKeptStoreNotice, prefs.KeptFile()};
    }
    if (!keptJournalTold_ && !prefs.KeptJournal().empty()) {
        keptJournalTold_ = true;
        return UserNotice{kKeptJournalNotice, prefs.KeptJournal()};
    }
    using Unwritable = platform::PrefStore::Unwritable;
    if (const Unwritable why = prefs.CannotWrite(); why != Unwritable::None) {
        // Told at once, before any change: the user knows before editing that nothing is kept.
        if (saveFailureTold_) return std::nullopt;
        saveFailureTold_ = true;
        const char* key = why == Unwritable::ReadOnly ? kReadOnlyFolderNotice
                          : why == Unwritable::Full   ? kFullDiskNotice
                                                      : kUnwritableFolderNotice;
        return UserNotice{key, prefs.UnwritableFolder()};
    }
    if (!saveFailureTold_ && prefs.FailedFlushes() > 0) {
        saveFailureTold_ = true;
        return UserNotice{kSaveFailedNotice, {}};
    }
    return std::nullopt;
}

void Data_Center::KeepUnreadable(const std::string& key, const std::string& text) {
    auto& prefs = platform::Prefs();
    // The first free key of key.unreadable, key.unreadable.2, ... unless one holds this text.
    // The kept copy never holds the account password in the clear.
    const std::string kept = WithoutPasswordValues(text);
    std::string keep = key + ".unreadable";
    for (int n = 2; prefs.HasKey(keep); ++n) {
        if (prefs.GetString(keep) == kept) return;
        keep = key + ".unreadable." + std::to_string(n);
    }
    prefs.SetString(keep, kept);
    prefs.FlushLater();
    core::Log("The unreadable save record under \"" + key + "\" is kept under \"" + keep + "\"");
}

bool Data_Center::LoadSaveData() {
    auto& prefs = platform::Prefs();
    const bool current = prefs.HasKey(kSaveKey);
    if (!current && !prefs.HasKey(kLegacySaveKey)) return false;
    const std::string key = current ? kSaveKey : kLegacySaveKey;
    // Read where the store holds it: the text is not copied, and its spare room lets the parser
    // take it as it is.
    static const std::string kNoText;
    const std::shared_ptr<const std::string> stored = prefs.GetText(key);
    const std::string& text = stored ? *stored : kNoText;

    LocalData record;
    ListTexts entries;
    const ReadResult result = FromJson(text, record, text.capacity() - text.size(), &entries);
    if (result.status == ReadStatus::NotJson || result.status == ReadStatus::NotSaveRecord) {
        core::Log(ReadFailure(result));
        KeepUnreadable(key, text);
        return false;
    }
    const bool moved = result.ok() && MovePassword(record);
    SaveData = std::move(record);  // an empty text gives a new empty record
    // A text may hold a password that the record does not (a key given twice or spelled with
    // escapes); the device copy is rewritten then too.
    const bool clean = !moved && !result.holdsPassword;
    // The text as stored is the record's stored form: the first save reuses its entries.
    if (current && clean && result.ok())
        storedForm_.Seed(SaveData, text, entries, stored);
    else
        storedForm_.MarkAll();
    if (current) {
        if (!clean) SaveToLocal();
    } else if (result.ok()) {
        CheckSaveData();
        SaveToLocal();
        prefs.DeleteKey(kLegacySaveKey);  // after the migrated copy is stored
        prefs.FlushLater();
    }
    // The text as stored is the record's text when it holds no password; writing the record
    // again only for the log would cost as much as reading it.
    if (current && clean && !text.empty())
        core::Log("LoadSaveData ok : ", text);
    else
        core::Log("LoadSaveData ok : ", ToJson(SaveData));
    return true;
}

void Data_Center::CheckSaveData() {
    for (auto& item : SaveData.EquipMentList) {
        item->nID = item->CreateTime;
        for (auto& note : item->NotesList) note->nID = note->CreateTime;
    }
    for (auto& creature : SaveData.CreatureList) {
        creature->nID = creature->CreateTime;
        for (auto& note : creature->NotesList) note->nID = note->CreateTime;
    }
    for (auto& tank : SaveData.AquariumList) {
        tank->nID = tank->CreateTime;
        for (auto& test : tank->ValueList) test->nID = test->CreateTime;
        for (auto& entry : tank->MaintenancesList) entry->nID = entry->CreateTime;
    }
}

void Data_Center::ClearSaveData() {
    SaveData = LocalData();
    platform::Prefs().DeleteKey(kLegacySaveKey);
    SaveToLocal();
}

std::string Data_Center::GetJsonString() {
    // A backup holds what the device holds: every save handed to the store reaches it first.
    WaitForSaves();
    return Base64Encode(GetStoredJson());
}

bool Data_Center::RestoreFromJson(const std::string& json) {
    LocalData record;
    const ReadResult result = FromJson(json, record);
    if (result.status == ReadStatus::NotJson || result.status == ReadStatus::NotSaveRecord) {
        core::Log(ReadFailure(result));
        return false;
    }
    MovePassword(record);
    std::string restored = ToJson(record);
    core::Log("Restore : ", restored);
    SaveData = std::move(record);
    storedForm_.MarkAll();
    const std::string loaded = core::LogLineOf("LoadSaveData ok : ", restored);
    StoreJson(std::move(restored));
    core::Log(loaded);
    return true;
}

bool Data_Center::DownLoadFromServer(const std::string& strInfo) {
    const auto bytes = Base64Decode(strInfo);
    if (!bytes) {
        core::Log("DownLoadFromServer: the backup is not Base64");
        return false;
    }
    return RestoreFromJson(ValidUtf8(*bytes));
}

// Account and first-use fields

std::string Data_Center::GetEmail() const { return SaveData.strAccount; }

std::string Data_Center::GetPassWorld() const {
    if (!passwordFallback_.empty()) return passwordFallback_;
    return platform::Credentials().Read(kPasswordKey).value_or(std::string());
}

std::int64_t Data_Center::GetLastSaveTime() const { return SaveData.LastSaveTime; }

bool Data_Center::IsLogined() const { return SaveData.IsLogin; }

void Data_Center::SaveLoginState(bool bLogin, const std::string& strEmail,
                                 const std::string& strPass) {
    SaveData.IsLogin = bLogin;
    if (!strEmail.empty()) SaveData.strAccount = strEmail;
    if (!strPass.empty()) {
        LocalData carrier;
        carrier.strPassword = strPass;
        MovePassword(carrier);
    }
    SaveChanges();
}

void Data_Center::SaveUpLoadTime(std::int64_t nTime) {
    core::Log("SaveUpLoadTime UTC " + FormatLogTime(core::CurrentClock().UtcNow()));
    SaveData.LastSaveTime = nTime;
    SaveChanges();
}

void Data_Center::SaveLoginTime() {
    if (SaveData.bValidData) return;
    SaveData.bValidData = true;
    SaveData.FirstLoginTime = TickNow();
    SaveChanges();
}

std::int64_t Data_Center::GetFirstLoginTime() {
    SaveLoginTime();
    return SaveData.FirstLoginTime;
}
