// The back key asks whether to quit, once the panel registry exists.
#include "engine/back_key.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include "platform/app_actions.h"
#include "shell/back_key_check.h"
#include "shell/ui_main_menu.h"
#include "shell/ui_message.h"
#include "ui_base_test_scene.h"

namespace {

// Presses the back key on a scene with a message dialog and a menu, and counts who receives the
// answer. OK on the quit question ends in the platform's quit hook, counted in quits; OK on a
// deletion confirmation ends in this Editor's callback, counted in deleted. Comparing the two
// counters shows which owner the dialog was serving. Opening the menu is what makes the back key
// take effect.
class Editor : public UI_Base {
    Q_OBJECT
public:
    explicit Editor(QWidget* parent) : UI_Base(parent) {}
    int deleted = 0;
    void BtnOk_CallBack() override { ++deleted; }
};

class BackKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        Config::G().RegConfig();
        // Counts quit requests in place of acting on them. The lambda captures this, so TearDown
        // has to remove it before the fixture is gone.
        platform::SetQuitHook([this] { ++quits; });
        editor = new Editor(scene.canvas);
        dialog = new UI_Message(scene.canvas);
        menu = new UI_MainMenu(scene.canvas);
        menu->hide();
        new shell::BackKeyCheck(scene.canvas);
        scene.Launch();
    }
    void TearDown() override { platform::SetQuitHook(nullptr); }

    void Back() {
        // The press is acted on in a frame, so one has to run before the dialog can be checked.
        engine::PressBackKey();
        scene.Frame();
    }
    void PressOk() { dialog->findChild<QPushButton*>("Btn_Ok")->click(); }
    void PressCancel() { dialog->Obj_Cancel->click(); }

    ShellScene scene;
    int quits = 0;
    Editor* editor = nullptr;
    UI_Message* dialog = nullptr;
    UI_MainMenu* menu = nullptr;
};

TEST_F(BackKeyTest, DoesNothingBeforeTheRegistryExistsAndThePressDoesNotLinger) {
    // This press must be used up in its own frame; the two frames after OpenUI() would otherwise
    // bring up the question late.
    Back();
    EXPECT_FALSE(dialog->isVisible());
    menu->OpenUI();
    scene.Frame(2);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(quits, 0);
}

TEST_F(BackKeyTest, CancelOnTheQuitQuestionThenADeletionConfirmationReachesItsOwner) {
    menu->OpenUI();
    Back();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->Obj_Cancel->isVisible());
    EXPECT_EQ(dialog->Text_Info->text(), Config::G().GetlocalizationByEn("121"));
    PressCancel();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(quits, 0);

    // The same dialog is reused with a new owner, so an OK here must no longer count as the answer
    // to the cancelled quit question.
    UI_Message::FromRegistry()->Open(Config::G().Localize(txt::AreYouSureThis_46), editor);
    PressOk();
    EXPECT_EQ(editor->deleted, 1);
    EXPECT_EQ(quits, 0);
}

TEST_F(BackKeyTest, BackDuringADeletionConfirmationAsksToQuitInstead) {
    menu->OpenUI();
    UI_Message::FromRegistry()->Open(Config::G().Localize(txt::AreYouSureThis_46), editor);
    Back();
    EXPECT_EQ(dialog->Text_Info->text(), Config::G().GetlocalizationByEn("121"));
    PressCancel();
    EXPECT_EQ(editor->deleted, 0);
    EXPECT_EQ(quits, 0);

    // Asked again from a clean start, OK now quits once, and the editor replaced earlier still
    // hears nothing.
    Back();
    PressOk();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(editor->deleted, 0);
}

TEST_F(BackKeyTest, QuitQuestionInChinese) {
    Data_Center::Instance().ChangeLanuage(enum_Language::CN, false);
    menu->OpenUI();
    Back();
    EXPECT_EQ(dialog->Text_Info->text(), Config::G().GetlocalizationByCn("121"));
}

}  // namespace

#include "back_key_test.moc"
