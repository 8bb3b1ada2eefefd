// The settings' CSV buttons past their file dialogs: the export in a Chinese window (on a
// machine whose number format writes a decimal comma) and the water-test import, which shows
// its first rows and counts, adds only on OK, and tells the line of a bad row.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "platform/pref_store.h"
#include "records/stored_form.h"
#include "screen_test.h"
#include "screens/account/ui_settings.h"
#include "shell/ui_main_menu.h"
#include "shell/ui_message.h"
#include "store/data_center.h"

namespace {

// Each test starts with one tank that holds a single water test, of 2026-03-01 08:00 with KH 8.25,
// which the import cases meet again as the row already kept. The tests hand file paths straight to
// ExportCsvTo and ImportCsvFrom, read the notice in message_, and press its buttons by calling
// their callbacks.
class SettingsCsvTest : public ScreenTest<UI_Settings> {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        auto tank = std::make_shared<Data_Aquarium>();
        tank->strName = "主缸";
        auto test = std::make_shared<Data_CustomNode>();
        test->CreateTime = TicksFromDate(2026, 3, 1, 8, 0);
        // Nine flags, one for each reading column of the export; only index 4, the KH column,
        // counts as measured.
        test->VaidList.assign(9, false);
        test->VaidList[4] = true;
        test->DataList[4] = 8.25f;
        tank->ValueList.push_back(test);
        DC().GetAllAquarium().push_back(tank);
        // The same object as in the data center's list, so a test sees what an import adds through
        // tank_.
        tank_ = tank;
    }
    void AddPanels(QWidget* canvas) override {
        new UI_MainMenu(canvas);
        message_ = new UI_Message(canvas);
    }
    // A failed ASSERT here leaves only this helper, not the test that called it. The file closes
    // on return, so its text is on disk before an import reads it.
    void WriteFile(const QString& name, const QByteArray& text) {
        QFile file(dir_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // A missing file reads as empty, so an export that wrote nothing fails at the comparison of
    // the text.
    QByteArray ReadFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
    UI_Message* message_ = nullptr;
    std::shared_ptr<Data_Aquarium> tank_;
};

TEST_F(SettingsCsvTest, ExportsPointDecimalsAndEnglishNamesFromAChineseWindow) {
    DC().ChangeLanuage(enum_Language::CN, false);
    // A default-made QLocale holds the current default, which is put back right after the export.
    // German would write 8.25 as 8,25 and so split the cell in two.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto fish = std::make_shared<Data_Creature>();
    fish->strName = "小丑鱼";
    DC().GetAllCreature().push_back(fish);

    // Nothing has made this folder yet, so the export has to create it.
    const QString folder = dir_.filePath("导出");
    panel_->ExportCsvTo(folder);
    QLocale::setDefault(before);

    EXPECT_TRUE(message_->isVisible());
    EXPECT_EQ(message_->Text_Info->text(), "表格已保存到 " + folder + "。");
    EXPECT_EQ(ReadFile(folder + "/water-tests.csv"),
              "\xEF\xBB\xBFtank,date,NH3,NO2,NO3,PO4,KH,Mg,Ca,K,PH\r\n"
              "主缸,2026-03-01 08:00,,,,,8.25,,,,\r\n");
    EXPECT_TRUE(ReadFile(folder + "/livestock.csv").contains("\r\n小丑鱼,Fish,60,"));
}

TEST_F(SettingsCsvTest, AnImportShowsItsRowsAndCountsAndAddsOnlyOnOk) {
    // The first row has the kept test's tank and time but KH 8 instead of 8.25, and still counts
    // as already kept: readings play no part in the match. Empty Ca cells are left out of the
    // preview.
    WriteFile("tests.csv",
              "tank,date,KH,Ca\n主缸,2026-03-01 08:00,8,\n主缸,2026-03-05 08:00,7.9,430\n"
              "主缸,2026-03-08 08:00,8.1,\n");
    panel_->ImportCsvFrom(dir_.filePath("tests.csv"));
    ASSERT_TRUE(message_->isVisible());
    EXPECT_EQ(message_->Text_Info->text(),
              "2 tests to add and 1 already kept:\n"
              "主缸  2026/3/5/ 08:00  KH 7.9  Ca 430\n"
              "主缸  2026/3/8/ 08:00  KH 8.1\n"
              "Add them to your tanks?");
    message_->BtnCancel_CallBack();
    EXPECT_EQ(tank_->ValueList.size(), 1u) << "cancelled";

    panel_->ImportCsvFrom(dir_.filePath("tests.csv"));
    message_->BtnOk_CallBack();
    ASSERT_EQ(tank_->ValueList.size(), 3u);
    // The list runs from newest to oldest, so the row of 8 March comes before the test that was
    // there first.
    EXPECT_EQ(tank_->ValueList[0]->CreateTime, TicksFromDate(2026, 3, 8, 8, 0));
    EXPECT_TRUE(message_->isVisible());
    EXPECT_EQ(message_->Text_Info->text(), "Imported: 2 added and 1 skipped.");
    // The stored record is read only after pending saves are done; before that it could still lack
    // the new rows.
    ASSERT_TRUE(DC().WaitForSaves());
    LocalData stored;
    ASSERT_TRUE(FromJson(platform::Prefs().GetString(Data_Center::kSaveKey), stored).ok());
    EXPECT_EQ(stored.AquariumList.at(0)->ValueList.size(), 3u);

    message_->BtnOk_CallBack();
    panel_->ImportCsvFrom(dir_.filePath("tests.csv"));
    EXPECT_EQ(message_->Text_Info->text(), "Nothing new to import: all 3 tests are already kept.");
}

TEST_F(SettingsCsvTest, ABadRowIsToldByItsLineAndNothingIsAdded) {
    WriteFile("bad.csv", "tank,date,KH\n主缸,2026-03-05 08:00,7.9\n主缸,2026-03-06 08:00,high\n");
    panel_->ImportCsvFrom(dir_.filePath("bad.csv"));
    EXPECT_EQ(message_->Text_Info->text(),
              "Nothing was imported. line 3: KH \"high\" is not a number");
    EXPECT_EQ(tank_->ValueList.size(), 1u);
}

}  // namespace
