// Reading the localization table and looking texts up.
#include "shell/config.h"

#include <gtest/gtest.h>

#include "ui_base_test_scene.h"

namespace {

struct Lookup {
    const char* key;
    const char* en;
    const char* cn;
};

struct TableCase {
    // GoogleTest makes this part of the test's name, so it must be unique and free of spaces and
    // punctuation.
    const char* name;
    const char* text;
    std::vector<Lookup> lookups;
};

class ConfigTableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(ConfigTableTest, LooksUp) {
    ShellScene scene(QString::fromUtf8(GetParam().text));
    // The lookups read the loaded table, so loading has to come first.
    Config::G().RegConfig();
    for (const Lookup& l : GetParam().lookups) {
        SCOPED_TRACE(l.key);
        EXPECT_EQ(Config::G().GetlocalizationString(l.key, enum_Language::EN),
                  QString::fromUtf8(l.en));
        EXPECT_EQ(Config::G().GetlocalizationString(l.key, enum_Language::CN),
                  QString::fromUtf8(l.cn));
        // A language value that has no column of its own falls back to English.
        EXPECT_EQ(Config::G().GetlocalizationString(l.key, enum_Language::Max),
                  QString::fromUtf8(l.en));
        EXPECT_EQ(Config::G().GetlocalizationByEn(l.key), QString::fromUtf8(l.en));
        EXPECT_EQ(Config::G().GetlocalizationByCn(l.key), QString::fromUtf8(l.cn));
    }
}

// The key is the second cell whatever its title, while the text columns after it are found by
// exact title, so EN and CN may swap places but "en" matches nothing. A missing key and a missing
// cell both read as empty text. "\\n" is a backslash and an n in the table and becomes a real line
// break. When a key is repeated, the later line replaces the earlier one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigTableTest,
    ::testing::Values(
        TableCase{"Basic",
                  "id,key,EN,CN\n1,500,Hello,你好\n",
                  {{"500", "Hello", "你好"}, {"501", "", ""}}},
        TableCase{"BackslashN", "id,key,EN,CN\n1,1,a\\nb,x\\ny\n", {{"1", "a\nb", "x\ny"}}},
        TableCase{"SkippedLines",
                  "id,key,EN,CN\n#,5,x,y\n7\n1,6,six,六\n",
                  {{"5", "", ""}, {"7", "", ""}, {"6", "six", "六"}}},
        TableCase{
            "LastLineWins", "id,key,EN,CN\n1,9,first,一\n2,9,second,二\n", {{"9", "second", "二"}}},
        TableCase{"CarriageReturnsAndEmptyLines",
                  "id,key,EN,CN\r\n\r\n1,3,three,三\r\n\n",
                  {{"3", "three", "三"}}},
        TableCase{"ColumnsByHeader", "id,key,CN,EN\n1,4,四,four\n", {{"4", "four", "四"}}},
        TableCase{"MissingCells",
                  "id,key,EN,CN\n1,8,eight\n1,10\n",
                  {{"8", "eight", ""}, {"10", "", ""}}},
        TableCase{
            "CellsBeyondTheHeader", "id,key,EN\n1,11,eleven,十一,extra\n", {{"11", "eleven", ""}}},
        TableCase{
            "TitlesNameNothing", "EN,CN,EN,CN\n1,12,twelve,十二\n", {{"12", "twelve", "十二"}}},
        TableCase{
            "CaseSensitiveHeader", "id,key,en,CN\n1,13,thirteen,十三\n", {{"13", "", "十三"}}},
        TableCase{"Empty", "", {{"1", "", ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// An unknown title costs only its own column: the cells before it still load.
TEST(ConfigTest, HeaderCellNamingNoPropertyIsLoggedAndItsColumnIgnored) {
    ShellScene scene(QStringLiteral("id,key,EN,CN,FR\n1,20,twenty,二十,vingt\n"));
    Config::G().RegConfig();
    EXPECT_TRUE(scene.Logged("localization中找不到属性:FR"));
    EXPECT_EQ(Config::G().GetlocalizationByEn("20"), "twenty");
    EXPECT_EQ(Config::G().GetlocalizationByCn("20"), "二十");
    EXPECT_TRUE(scene.Logged("20"));  // every data line's key is logged as it is read
}

TEST(ConfigTest, MissingResourceGivesAnEmptyTableAndOneLogLine) {
    // Without a value the scene stands for a resource that cannot be read, unlike the empty text
    // in the table above.
    ShellScene scene(std::nullopt);
    Config::G().RegConfig();
    EXPECT_TRUE(Config::G().cfg_Language.empty());
    EXPECT_EQ(Config::G().GetlocalizationByEn("46"), "");
    // Counting the lines, rather than finding one, also catches a failure that is reported twice.
    EXPECT_EQ(std::count_if(scene.log.begin(), scene.log.end(),
                            [](const std::string& l) {
                                return l.find("config/localization") != std::string::npos;
                            }),
              1);
}

TEST(ConfigTest, RegConfigTwiceLoadsOnce) {
    QString text = QStringLiteral("id,key,EN,CN\n1,1,one,一\n");
    ShellScene scene(text);
    int reads = 0;
    // This reader replaces the scene's own so that the reads can be counted. The count of 1 also
    // needs a table that is not loaded yet, although G() hands out one shared object.
    Config::SetResourceReader([&](const QString&) -> std::optional<QString> {
        ++reads;
        return text;
    });
    Config::G().RegConfig();
    // The edit in memory is a marker: a second load would put "one" back.
    Config::G().cfg_Language["1"].EN = "changed";
    Config::G().RegConfig();
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(Config::G().GetlocalizationByEn("1"), "changed");
}

// Parsing is all or nothing: "12ab" gives 0, not 12. One above the largest 32-bit int gives 0 as
// well instead of wrapping, so a caller cannot tell a failure from a real zero.
TEST(ConfigTest, ParseInt) {
    EXPECT_EQ(Config::ParseInt(QString()), 0);
    EXPECT_EQ(Config::ParseInt(""), 0);
    EXPECT_EQ(Config::ParseInt("42"), 42);
    EXPECT_EQ(Config::ParseInt("-7"), -7);
    EXPECT_EQ(Config::ParseInt("2147483647"), 2147483647);
    EXPECT_EQ(Config::ParseInt("2147483648"), 0);
    EXPECT_EQ(Config::ParseInt("12ab"), 0);
}

}  // namespace
