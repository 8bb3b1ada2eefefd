// Persistence of the save record under the preference store, the backup blob, and the account
// and first-use fields.
#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>

#include "core/clock.h"
#include "platform/credential_store.h"
#include "core/log.h"
#include "platform/pref_store.h"
#include "records/stored_form.h"
#include "core/tick.h"
#include "store/backup_blob.h"
#include "store/data_center.h"

namespace {

std::string ReadFailure(const ReadResult& result) {
    return result.status == ReadStatus::NotJson
               ? "the save record is not JSON: " + result.error
               : "the save record is not a record: " + result.error;
}

constexpr std::string_view kPasswordField = "strPassword";

// True when the text spells an ASCII letter as a \u escape, as a key written to hide from a
// plain search would. Escaped control characters and non-ASCII text do not count.
bool EscapesALetter(std::string_view text) {
    auto hex = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (auto at = text.find("\\u00"); at != std::string_view::npos;
         at = text.find("\\u00", at + 1)) {
        if (at + 6 > text.size()) break;
        const int high = hex(text[at + 4]);
        const int low = hex(text[at + 5]);
        if (high < 0 || low < 0) continue;
        const int code = high * 16 + low;
        if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z')) return true;
    }
    return false;
}

// True when every "strPassword" in the text is an empty password field. A key can spell its
// letters with \u escapes, so such a text counts as possibly holding one. The search skips
// ahead by the key's length where it can: its first letter alone is common in a save record.
bool HoldsNoPassword(std::string_view text) {
    if (EscapesALetter(text)) return false;
    constexpr std::string_view key = kPasswordField;
    constexpr std::string_view empty = "\":\"\"";
    const std::boyer_moore_horspool_searcher search(key.begin(), key.end());
    for (auto at = std::search(text.begin(), text.end(), search); at != text.end();
         at = std::search(at + 1, text.end(), search)) {
        const auto after = static_cast<std::size_t>(at - text.begin()) + key.size();
        if (text.substr(after, empty.size()) != empty) return false;
    }
    return true;
}

// The text with the value of every "strPassword":"..." field emptied, for a copy that could not
// be read and so cannot be cleaned through its record.
std::string WithoutPasswordValues(std::string text) {
    const std::string field = "\"" + std::string(kPasswordField) + "\":\"";
    for (std::size_t at = text.find(field); at != std::string::npos;
         at = text.find(field, at + 1)) {
        const std::size_t start = at + field.size();
        std::size_t end = start;
        while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
        text.erase(start, std::min(end, text.size()) - start);
    }
    return text;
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

void Data_Center::SaveToLocal() { StoreJson(GetStoredJson()); }

void Data_Center::StoreJson(const std::string& json) {
    auto& prefs = platform::Prefs();
    prefs.SetString(kSaveKey, json);
    if (!prefs.Flush()) core::Log("Save To Local : the preference store did not flush");
    core::Log("Save To Local : " + json);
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
    prefs.Flush();
    core::Log("The unreadable save record under \"" + key + "\" is kept under \"" + keep +
                  "\"");
}

bool Data_Center::LoadSaveData() {
    auto& prefs = platform::Prefs();
    const bool current = prefs.HasKey(kSaveKey);
    if (!current && !prefs.HasKey(kLegacySaveKey)) return false;
    const std::string key = current ? kSaveKey : kLegacySaveKey;
    const std::string text = prefs.GetString(key);

    LocalData record;
    const ReadResult result = FromJson(text, record);
    if (result.status == ReadStatus::NotJson || result.status == ReadStatus::NotSaveRecord) {
        core::Log(ReadFailure(result));
        KeepUnreadable(key, text);
        return false;
    }
    const bool moved = result.ok() && MovePassword(record);
    SaveData = std::move(record);  // an empty text gives a new empty record
    // A text may hold a password that the record does not (a key given twice); the device
    // copy is rewritten then too.
    const bool clean = !moved && HoldsNoPassword(text);
    if (current) {
        if (!clean) SaveToLocal();
    } else if (result.ok()) {
        CheckSaveData();
        SaveToLocal();
        prefs.DeleteKey(kLegacySaveKey);  // after the migrated copy is stored
        prefs.Flush();
    }
    // The text as stored is the record's text when it holds no password; writing the record
    // again only for the log would cost as much as reading it.
    const bool logStored = current && clean && !text.empty();
    core::Log("LoadSaveData ok : " + (logStored ? text : ToJson(SaveData)));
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

std::string Data_Center::GetJsonString() { return Base64Encode(GetStoredJson()); }

bool Data_Center::RestoreFromJson(const std::string& json) {
    LocalData record;
    const ReadResult result = FromJson(json, record);
    if (result.status == ReadStatus::NotJson || result.status == ReadStatus::NotSaveRecord) {
        core::Log(ReadFailure(result));
        return false;
    }
    MovePassword(record);
    const std::string restored = ToJson(record);
    core::Log("Restore : " + restored);
    SaveData = std::move(record);
    StoreJson(restored);
    core::Log("LoadSaveData ok : " + restored);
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
    SaveToLocal();
}

void Data_Center::SaveUpLoadTime(std::int64_t nTime) {
    core::Log("SaveUpLoadTime UTC " + FormatLogTime(core::CurrentClock().UtcNow()));
    SaveData.LastSaveTime = nTime;
    SaveToLocal();
}

void Data_Center::SaveLoginTime() {
    if (SaveData.bValidData) return;
    SaveData.bValidData = true;
    SaveData.FirstLoginTime = TickNow();
    SaveToLocal();
}

std::int64_t Data_Center::GetFirstLoginTime() {
    SaveLoginTime();
    return SaveData.FirstLoginTime;
}
