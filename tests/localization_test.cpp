// The app's own localization table: every key the app names, every refusal code of the server
// and every key a screen gives a label resolve to a text in both languages; and the language
// itself, resolved from the device until the user chooses one.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <set>

#include "shell/game_start.h"
#include "shell/my_text.h"
#include "shell/ui_main_menu.h"
#include "shell/ui_message.h"
#include "shell/ui_wait.h"
#include "ui_base_test_scene.h"

namespace {

// Keys that the app's logic looks up by name.
const char* const kNamedKeys[] = {"2",   "7",   "21",  "29",  "30",  "31",  "32",  "33",  "34",
                                  "35",  "36",  "37",  "38",  "39",  "40",  "46",  "48",  "49",
                                  "50",  "51",  "66",  "67",  "68",  "90",  "106", "109", "110",
                                  "111", "112", "113", "119", "120", "121", "134", "139", "Other"};

// One place in the sources that names a table key; where reads as folder/file:line, relative to
// the source root, so a failed expectation points at the use.
struct KeyUse {
    QString key;
    QString where;
};

// Keys that the sources name: the typed keys, txt::Save_546, end in the table's key.
std::vector<KeyUse> KeysInSources() {
    // \w+ takes underscores too and is greedy, while the captured class excludes them, so the key
    // is what follows the last underscore: txt::Save_546 gives 546.
    static const QRegularExpression patterns[] = {
        QRegularExpression(R"re(\btxt::\w+_([0-9A-Za-z]+)\b)re"),
    };
    // Repeats are kept on purpose of reporting: a key used in two places yields two entries, and a
    // missing text is reported at both.
    std::vector<KeyUse> uses;
    const QString root = QStringLiteral(REEF_SOURCE_DIR);
    for (const QString folder : {"shell", "screens", "app", "net"}) {
        QDirIterator it(root + "/" + folder, {"*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            // A file that cannot be opened is skipped without a failure; only a scan that finds no
            // key at all fails the calling test.
            if (!file.open(QIODevice::ReadOnly)) continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (const auto& pattern : patterns) {
                for (auto m = pattern.globalMatch(text); m.hasNext();) {
                    const auto match = m.next();
                    const QString key = match.captured(1);
                    // "0" is the String_ID of a label that is not localized, so it needs no row in
                    // the table.
                    if (key == "0" || key.isEmpty()) continue;
                    // Examples in comments are not uses.
                    const qsizetype lineStart = text.lastIndexOf('\n', match.capturedStart()) + 1;
                    // Only the text between the start of the line and the match is searched, so a
                    // comment after the use does not hide it. On the first line lastIndexOf gives
                    // -1, which makes lineStart 0.
                    if (text.mid(lineStart, match.capturedStart() - lineStart).contains("//"))
                        continue;
                    // Counts the newlines before the match; the added 1 makes the first line
                    // number 1.
                    const int line = text.left(match.capturedStart()).count('\n') + 1;
                    // The extra 1 drops the slash after the root: with root "/src",
                    // "/src/shell/a.cpp" becomes "shell/a.cpp".
                    uses.push_back({key, path.mid(root.size() + 1) + ":" + QString::number(line)});
                }
            }
        }
    }
    return uses;
}

// The refusal codes that the account server answers with.
std::vector<QString> RefusalCodes() {
    std::vector<QString> codes;
    QFile file(QStringLiteral(REEF_SOURCE_DIR "/server/refusal_codes.h"));
    // An unreadable header gives an empty list, which the calling test reports as a failure.
    if (!file.open(QIODevice::ReadOnly)) return codes;
    // Group 1 is the constant's name and group 2 its string value. The value is what the table is
    // keyed by; the name serves only to leave out kOk.
    static const QRegularExpression code(
        R"re(constexpr\s+const\s+char\s*\*\s*(\w+)\s*=\s*"([^"]*)")re");
    for (auto m = code.globalMatch(QString::fromUtf8(file.readAll())); m.hasNext();) {
        const auto match = m.next();
        if (match.captured(1) != "kOk") codes.push_back(match.captured(2));
    }
    return codes;
}

// The scene is a member, so it exists before SetUp loads the table, and whatever it logs during
// the load is there for TableReadsCleanly to search.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override { Config::G().RegConfig(); }
    // Trimming makes a text of blanks count as missing. The checks are EXPECT, not ASSERT, so one
    // run lists every key that lacks a text.
    void ExpectBothLanguages(const QString& key, const QString& where) {
        EXPECT_FALSE(Config::G().GetlocalizationByEn(key).trimmed().isEmpty())
            << "no English text for key \"" << key.toStdString() << "\" (" << where.toStdString()
            << ")";
        EXPECT_FALSE(Config::G().GetlocalizationByCn(key).trimmed().isEmpty())
            << "no Chinese text for key \"" << key.toStdString() << "\" (" << where.toStdString()
            << ")";
    }
    ShellScene scene;
};

TEST_F(LocalizationTest, TableReadsCleanly) {
    // The size comes first because a table that failed to load could leave no complaint in the log
    // and pass the loop below.
    ASSERT_GT(Config::G().cfg_Language.size(), 40u);
    for (const auto& line : scene.log)
        EXPECT_EQ(line.find("找不到属性"), std::string::npos) << line;
}

TEST_F(LocalizationTest, EveryNamedKeyHasBothTexts) {
    for (const char* key : kNamedKeys) ExpectBothLanguages(key, "named by the app");
}

TEST_F(LocalizationTest, EveryRefusalCodeHasBothTexts) {
    const auto codes = RefusalCodes();
    // Without this check an empty list would pass, as the loop would have nothing to test.
    EXPECT_FALSE(codes.empty());
    for (const QString& code : codes) ExpectBothLanguages(code, "server/refusal_codes.h");
}

TEST_F(LocalizationTest, EveryKeyUsedInTheSourcesHasBothTexts) {
    const auto uses = KeysInSources();
    EXPECT_FALSE(uses.empty());
    for (const KeyUse& use : uses) ExpectBothLanguages(use.key, use.where);
}

TEST_F(LocalizationTest, EveryLabelOfTheShellsPanelsHasBothTexts) {
    // The canvas is the parent of each panel: that is how findChildren, which searches all levels,
    // reaches their labels, and Qt deletes the panels with it.
    new UI_MainMenu(scene.canvas);
    new UI_Message(scene.canvas);
    new UI_Wait(scene.canvas);
    new GameStart(scene.canvas);
    const auto labels = scene.canvas->findChildren<MyText*>();
    EXPECT_GT(labels.size(), 10);
    for (MyText* label : labels) {
        if (label->String_ID != "0") ExpectBothLanguages(label->String_ID, label->objectName());
    }
}

// These texts take a figure at {0}; a translation that lost the mark would have no place to show
// it.
TEST_F(LocalizationTest, PlaceholdersStayInBothLanguages) {
    for (const char* key : {"21", "139", "522", "533", "534"}) {
        EXPECT_TRUE(Config::G().GetlocalizationByEn(key).contains("{0}")) << key;
        EXPECT_TRUE(Config::G().GetlocalizationByCn(key).contains("{0}")) << key;
    }
}

// One word for each term across the whole table, so that every screen says it alike: where
// the English names the term, the Chinese uses its word, and no Chinese text uses a variant.
TEST_F(LocalizationTest, TheChineseUsesOneWordForEachTermOfTheGlossary) {
    struct Term {
        const char* english;  // as it appears in an English text, in lower case
        const char* chinese;
        std::vector<const char*> variants;
    };
    const Term glossary[] = {
        {"test kit", "测试剂", {"检测试剂", "试剂盒", "测试盒"}},
        {"reef tank", "珊瑚缸", {"海水缸", "礁岩缸"}},
        {"reefledger", "珊瑚账本", {"ReefLedger"}},
        {"consumable", "耗材", {"消耗品"}},
        {"water test", "测水", {"水质测试"}},
    };
    // Two checks run on each row: the first depends on the English text, the second applies to the
    // Chinese whatever the English says.
    for (const auto& [key, row] : Config::G().cfg_Language) {
        // Lower case lets "Reef Tank" match the glossary's "reef tank".
        const QString english = row.EN.toLower();
        for (const Term& term : glossary) {
            if (english.contains(QString::fromUtf8(term.english)))
                EXPECT_TRUE(row.CN.contains(QString::fromUtf8(term.chinese)))
                    << "key " << key.toStdString() << ": \"" << term.english << "\" is "
                    << term.chinese << " in Chinese";
            // Needed besides the check above, since a variant may contain the right word: 检测试剂
            // includes 测试剂 and would pass that one. The comparison is case-sensitive.
            for (const char* variant : term.variants)
                EXPECT_FALSE(row.CN.contains(QString::fromUtf8(variant)))
                    << "key " << key.toStdString() << ": " << variant << " for " << term.chinese;
        }
    }
}

struct DeviceCase {
    const char* device;
    enum_Language expected;
};

class DeviceLanguageTest : public ::testing::TestWithParam<DeviceCase> {};

// Follows one language through its steps: unset, resolved in memory from the device, written by
// the next save, then kept when the device changes.
TEST_P(DeviceLanguageTest, UnchosenLanguageFollowsTheDeviceAndIsStoredByTheNextWrite) {
    ShellScene scene;
    platform::DeviceFacts facts;
    facts.language = GetParam().device;
    platform::SetDevice(facts);
    Data_Center& store = Data_Center::Instance();
    // Max means that no language has been chosen. The store is a single instance, so this also
    // catches a choice left over from an earlier test.
    ASSERT_EQ(store.GetSaveData().NowLanguae, enum_Language::Max);
    EXPECT_EQ(store.GetNowLanguage(), GetParam().expected);
    EXPECT_EQ(platform::Prefs().GetString(Data_Center::kSaveKey), "");  // memory only
    store.SaveToLocal();
    const std::string stored = platform::Prefs().GetString(Data_Center::kSaveKey);
    // The save holds the enum as a number, so for EN the field sought is "NowLanguae":0.
    const std::string field =
        "\"NowLanguae\":" + std::to_string(static_cast<int>(GetParam().expected));
    EXPECT_NE(stored.find(field), std::string::npos) << stored;

    // Once resolved the device is no longer asked.
    facts.language = GetParam().expected == enum_Language::CN ? "English" : "ChineseSimplified";
    // The device now reports the opposite language, so a second look at it would change the
    // answer.
    platform::SetDevice(facts);
    EXPECT_EQ(store.GetNowLanguage(), GetParam().expected);
}

// Japanese stands for a language that is neither of the two and falls back to English. The device
// string becomes part of the test's name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Devices, DeviceLanguageTest,
                         ::testing::Values(DeviceCase{"Japanese", enum_Language::EN},
                                           DeviceCase{"English", enum_Language::EN},
                                           DeviceCase{"Chinese", enum_Language::CN},
                                           DeviceCase{"ChineseSimplified", enum_Language::CN},
                                           DeviceCase{"ChineseTraditional", enum_Language::CN}),
                         [](const auto& info) { return std::string(info.param.device); });

TEST(LanguageTest, ChangeLanuageWritesOnlyWhenAsked) {
    ShellScene scene;
    Data_Center& store = Data_Center::Instance();
    store.ChangeLanuage(enum_Language::CN, false);
    EXPECT_EQ(store.GetNowLanguage(), enum_Language::CN);
    // The change is already visible through the store, yet no save exists under the key.
    EXPECT_FALSE(platform::Prefs().HasKey(Data_Center::kSaveKey));
    store.ChangeLanuage(enum_Language::EN, true);
    EXPECT_NE(platform::Prefs().GetString(Data_Center::kSaveKey).find("\"NowLanguae\":0"),
              std::string::npos);
}

}  // namespace
