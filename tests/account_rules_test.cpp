// The settings screen's plain rules as tables: the e-mail rule of the login form, the language
// options, and what the last backup time shows.
#include "screens/account/account_rules.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/tick.h"

namespace {

// Feeds fixed inputs to the functions of account_rules.h and compares the results, with no app,
// server or window involved. The e-mail and backup tests loop over tables and print the input with
// a failure, so one bad row does not hide the rest.
TEST(AccountRulesTest, TheEmailRuleWantsAnAtSignAndAFullStopAnywhere) {
    struct Case {
        const char* text;
        bool passes;
    };
    // Only the presence of both characters counts, not their order or what surrounds them. The
    // full-width at sign in the last row is a different character and does not pass.
    const Case cases[] = {
        {"reef@example.com", true},
        {"@.", true},
        {".@", true},
        {" a . b @ ", true},
        {"Reef@Example.COM", true},
        {"reef@example", false},
        {"reef.example.com", false},
        {"", false},
        {"@", false},
        {".", false},
        {"reef＠example.com", false},
    };
    for (const Case& c : cases) EXPECT_EQ(account::CheckIsEmail(c.text), c.passes) << c.text;
}

TEST(AccountRulesTest, OptionZeroIsChineseAndAnyOtherEnglish) {
    EXPECT_EQ(account::LanguageOfOption(0), enum_Language::CN);
    EXPECT_EQ(account::LanguageOfOption(1), enum_Language::EN);
    EXPECT_EQ(account::LanguageOfOption(-1), enum_Language::EN);
    EXPECT_EQ(account::OptionOfLanguage(enum_Language::CN), 0);
    EXPECT_EQ(account::OptionOfLanguage(enum_Language::EN), 1);
    EXPECT_STREQ(account::LanguageName(enum_Language::CN), "CN");
    EXPECT_STREQ(account::LanguageName(enum_Language::EN), "EN");
}

TEST(AccountRulesTest, OnlyATimeAboveZeroIsABackupAndOnlyARealDateShows) {
    struct Case {
        std::int64_t ticks;
        bool backup;
        const char* date;  // null: the label stays empty
    };
    // The two functions part ways at the top: from year 10000 on, a time still counts as a backup
    // but has no date. The smallest backup, 1 tick, shows as midnight because the label stops at
    // minutes.
    const Case cases[] = {
        {0, false, nullptr},
        {-1, false, nullptr},
        {std::numeric_limits<std::int64_t>::min(), false, nullptr},
        {1, true, "0001/1/1/ 00:00"},
        {TicksFromDate(2026, 3, 14, 10, 30), true, "2026/3/14/ 10:30"},
        {TicksFromDate(9999, 12, 31, 23, 59), true, "9999/12/31/ 23:59"},
        {TicksFromDate(10000, 1, 1), true, nullptr},
        {std::numeric_limits<std::int64_t>::max(), true, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(account::HasBackup(c.ticks), c.backup) << c.ticks;
        const auto date = account::BackupDate(c.ticks);
        if (c.date) {
            // An empty optional never equals a string, so a missing date fails here without being
            // dereferenced.
            EXPECT_EQ(date, std::string(c.date)) << c.ticks;
        } else {
            EXPECT_FALSE(date.has_value()) << c.ticks;
        }
    }
}

}  // namespace
