// What the store tells the user about their data: a preference store kept aside because it could
// not be read, and a save that did not reach the disk, each in the message dialog once per run,
// as soon as the dialog is free.
#include "shell/store_notice.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include "platform/pref_store_map.h"
#include "shell/back_key_check.h"
#include "shell/ui_message.h"
#include "ui_base_test_scene.h"

namespace {

class StoreNoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Config::G().RegConfig();
        dialog = new UI_Message(scene.canvas);
        new shell::BackKeyCheck(scene.canvas);
    }

    // The app's next run on a store of this folder.
    void OpenStore(const QString& path) {
        Data_Center::ResetInstance();
        platform::SetPrefs(platform::OpenPrefStore(path.toStdString()));
    }
    void PressOk() { dialog->Btn_Ok->click(); }

    ShellScene scene;
    QTemporaryDir dir;
    UI_Message* dialog = nullptr;
};

TEST_F(StoreNoticeTest, AKeptStoreIsToldOnceWithWhereItWent) {
    const QString path = dir.filePath("prefs.sqlite");
    QFile garbage(path);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("somebody's file, not a database");
    garbage.close();
    OpenStore(path);
    scene.Launch();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Text_Info->text(),
              "Your saved records could not be read. The old file was kept at " + path +
                  ".unreadable and ReefLedger began a new empty one.");
    EXPECT_FALSE(dialog->Obj_Cancel->isVisible());
    PressOk();
    scene.Frame(3);
    EXPECT_FALSE(dialog->isVisible());
}

// A store whose flushes fail (here the path is a folder): the first failed save is told, later
// ones are not; a notice waits while the dialog shows something else.
TEST_F(StoreNoticeTest, AFailedSaveIsToldOncePerRunWhenTheDialogIsFree) {
    ASSERT_TRUE(QDir(dir.path()).mkpath("prefs.sqlite"));
    OpenStore(dir.filePath("prefs.sqlite"));
    scene.Launch();
    EXPECT_FALSE(dialog->isVisible());

    dialog->Open(QStringLiteral("another question"), nullptr);
    Data_Center::Instance().SaveToLocal();
    scene.Frame(2);
    EXPECT_EQ(dialog->Text_Info->text(), "another question");
    PressOk();
    scene.Frame();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Text_Info->text(),
              "Your changes could not be saved on this device. Please check that the disk has "
              "free space. ReefLedger tries again with every change.");
    PressOk();

    Data_Center::Instance().SaveToLocal();
    scene.Frame(3);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(StoreNoticeTest, AStoreThatWorksTellsNothing) {
    OpenStore(dir.filePath("prefs.sqlite"));
    scene.Launch();
    Data_Center::Instance().SaveToLocal();
    ASSERT_TRUE(Data_Center::Instance().WaitForSaves());
    scene.Frame(3);
    EXPECT_FALSE(dialog->isVisible());
}

// A store opened from a folder it cannot write says why at launch, before any change, in the
// user's language; the saves that then fail are not told again.
TEST_F(StoreNoticeTest, AnUnwritableFolderIsToldAtLaunchAndOnlyOnce) {
    using Unwritable = platform::PrefStore::Unwritable;
    struct Case {
        Unwritable why;
        const char* told;
    };
    for (const Case& c :
         {Case{Unwritable::ReadOnly,
               "Your records are shown but changes cannot be saved: the folder /data is "
               "read-only. Changes made now are lost when ReefLedger closes. Make the folder "
               "writable and start ReefLedger again to save."},
          Case{Unwritable::Denied,
               "Your records are shown but changes cannot be saved: the folder /data cannot be "
               "written. Changes made now are lost when ReefLedger closes. Make the folder "
               "writable and start ReefLedger again to save."}}) {
        Data_Center::ResetInstance();
        platform::SetPrefs(platform::UnsavedPrefStore({}, c.why, "/data"));
        scene.Launch();
        ASSERT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->Text_Info->text(), c.told);
        PressOk();
        Data_Center::Instance().SaveToLocal();
        scene.Frame(3);
        EXPECT_FALSE(dialog->isVisible());
    }
}

}  // namespace
