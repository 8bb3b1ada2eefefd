/*
 * Holds the small decisions of the settings screen as functions of their arguments, without state
 * or widgets.
 */
#include "screens/account/account_rules.h"

#include "core/tick.h"

namespace account {

bool CheckIsEmail(std::string_view text) {
    return text.find('@') != std::string_view::npos && text.find('.') != std::string_view::npos;
}

enum_Language LanguageOfOption(int index) {
    return index == 0 ? enum_Language::CN : enum_Language::EN;
}

// Whatever is not CN gives 1, so enum_Language::Max comes back from LanguageOfOption as EN.
int OptionOfLanguage(enum_Language language) { return language == enum_Language::CN ? 0 : 1; }

const char* LanguageName(enum_Language language) {
    return language == enum_Language::CN ? "CN" : "EN";
}

bool HasBackup(std::int64_t lastSaveTime) { return lastSaveTime > 0; }

std::optional<std::string> BackupDate(std::int64_t lastSaveTime) {
    if (!HasBackup(lastSaveTime)) return std::nullopt;
    // A time above 0 can still lie beyond the calendar's range, so it is checked before it is
    // formatted.
    if (!IsValidCalendarTime(CalendarFromTicks(lastSaveTime))) return std::nullopt;
    return FormatDisplayDate(lastSaveTime);
}

}  // namespace account
