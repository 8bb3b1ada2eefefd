#pragma once
// The settings screen's rules, in plain C++: the e-mail rule of the login form, the language
// options of the drop-down, and what the last backup time shows.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "records/enums.h"

namespace account {

// The login form's e-mail rule: an at sign somewhere and a full stop somewhere, in any order
// and at any position. It looks at nothing else; the server checks the address itself.
bool CheckIsEmail(std::string_view text);

// The drop-down's options: 0 is Chinese, 1 is English. Any other index applies as English.
enum_Language LanguageOfOption(int index);
int OptionOfLanguage(enum_Language language);
// The language's name in the code request ("EN" or "CN").
const char* LanguageName(enum_Language language);

// A backup exists once its time is above 0: the restore button shows only then.
bool HasBackup(std::int64_t lastSaveTime);
// The last backup's date as the screen shows it ("2026/1/31/ 14:05"), or nothing when the time
// is 0 or forms no date of the years 1 to 9999.
std::optional<std::string> BackupDate(std::int64_t lastSaveTime);

}  // namespace account
