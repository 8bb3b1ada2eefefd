// The message dialog's answers, and how the dialog and the busy panel stand over the screen.
#include "shell/ui_message.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>

#include "shell/ui_main_menu.h"
#include "shell/ui_wait.h"
#include "ui_base_test_scene.h"

namespace {

// An editor that asks the dialog to confirm a deletion and deletes on OK.
class Editor : public UI_Base {
    Q_OBJECT
public:
    explicit Editor(QWidget* parent) : UI_Base(parent) { setObjectName("Editor"); }
    int deleted = 0;
    int cancelled = 0;
    void BtnOk_CallBack() override { ++deleted; }
    void BtnCancel_CallBack() override { ++cancelled; }
};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Config::G().RegConfig();
        screen = new UI_Base(scene.canvas);
        screen->setObjectName("UI_main");
        editor = new Editor(scene.canvas);
        dialog = new UI_Message(scene.canvas);
        menu = new UI_MainMenu(scene.canvas);
        scene.Launch();
    }

    void AskToDelete() {
        UI_Message* d = UI_Message::FromRegistry();
        ASSERT_NE(d, nullptr);
        d->Open(Config::G().Localize(txt::AreYouSureThis_46), editor);
    }
    void PressOk() { dialog->findChild<QPushButton*>("Btn_Ok")->click(); }
    void PressCancel() { dialog->Obj_Cancel->click(); }

    ShellScene scene;
    UI_Base* screen = nullptr;
    Editor* editor = nullptr;
    UI_Message* dialog = nullptr;
    UI_MainMenu* menu = nullptr;
};

TEST_F(DialogTest, OkReachesTheOwnerWhenNoCallbackIsArmed) {
    AskToDelete();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->Obj_Cancel->isVisible());
    EXPECT_EQ(dialog->Text_Info->text(), Config::G().GetlocalizationByEn("46"));
    PressOk();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(editor->deleted, 1);

    AskToDelete();
    PressCancel();
    EXPECT_EQ(editor->deleted, 1);
    EXPECT_EQ(editor->cancelled, 1);
}

TEST_F(DialogTest, ArmedCallbackRunsOnceAndNeverForALaterShowing) {
    int okRuns = 0, cancelRuns = 0;
    dialog->Open(
        "first", editor, [&] { ++okRuns; }, [&] { ++cancelRuns; });
    PressCancel();
    EXPECT_EQ(cancelRuns, 1);
    EXPECT_EQ(editor->cancelled, 0);  // a callback takes the answer instead of the owner

    // The OK callback of that showing is gone: this showing's OK goes to nobody.
    dialog->Open("second", nullptr);
    PressOk();
    EXPECT_EQ(okRuns, 0);
    EXPECT_EQ(editor->deleted, 0);

    // A new opening while shown replaces the callbacks of the showing in progress.
    dialog->Open("third", nullptr, [&] { ++okRuns; });
    dialog->Open("fourth", editor);
    PressOk();
    EXPECT_EQ(okRuns, 0);
    EXPECT_EQ(editor->deleted, 1);
    EXPECT_EQ(dialog->Text_Info->text(), "fourth");
}

TEST_F(DialogTest, OkAloneForANoticeAndBothButtonsAgainAtTheNextOpening) {
    dialog->Open("notice", nullptr, {}, {}, /*okAlone=*/true);
    EXPECT_TRUE(dialog->findChild<QPushButton*>("Btn_Ok")->isVisible());
    EXPECT_FALSE(dialog->Obj_Cancel->isVisible());
    PressOk();  // no owner, no callback: only closes
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(screen->isVisible());

    AskToDelete();
    EXPECT_TRUE(dialog->Obj_Cancel->isVisible());
}

TEST_F(DialogTest, OwnerWithoutOverrideGetsTheBaseBehaviourAndCloses) {
    dialog->Open("question", screen);
    PressOk();
    EXPECT_FALSE(screen->isVisible());
}

TEST_F(DialogTest, DialogCoversTheCanvasAboveEveryPanelAndTakesTheTouches) {
    auto* laterPanel = new UI_Base(scene.canvas);  // after the dialog in sibling order
    laterPanel->show();
    AskToDelete();
    EXPECT_EQ(dialog->geometry(), scene.canvas->rect());
    EXPECT_EQ(scene.canvas->childAt(scene.canvas->rect().center()) != nullptr, true);
    // Whatever lies under any point of the canvas belongs to the dialog.
    for (QPoint p : {QPoint(5, 5), scene.canvas->rect().center(), QPoint(400, 840)}) {
        QWidget* hit = scene.canvas->childAt(p);
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(hit == dialog || dialog->isAncestorOf(hit)) << p.x() << "," << p.y();
    }
}

TEST(BusyPanelTest, CoversTheScreenWhileShownAndTurnsEachFrame) {
    ShellScene scene;
    auto* screen = new UI_Base(scene.canvas);
    auto* wait = new UI_Wait(scene.canvas);
    auto* later = new UI_Base(scene.canvas);
    scene.Launch();
    EXPECT_FALSE(wait->isVisible());
    wait->OpenUI();
    scene.Frame(3);
    EXPECT_EQ(wait->geometry(), scene.canvas->rect());
    QWidget* hit = scene.canvas->childAt(scene.canvas->rect().center());
    EXPECT_TRUE(hit == wait || wait->isAncestorOf(hit));
    (void)later;

    // The sign turns as frames pass: its picture a few frames on differs, and it comes back
    // to the same picture after a whole turn of its twelve spokes.
    QWidget* sign = wait->findChild<QWidget*>("Img_Busy");
    ASSERT_NE(sign, nullptr);
    const QImage before = sign->grab().toImage();
    scene.Frame(5);
    const QImage turned = sign->grab().toImage();
    EXPECT_NE(turned, before);
    scene.Frame(12 * 5 - 5);
    EXPECT_EQ(sign->grab().toImage(), before);

    wait->CloseUI();
    EXPECT_FALSE(wait->isVisible());
    EXPECT_TRUE(screen->isVisible());
    // Hidden, it does not turn.
    const QImage still = sign->grab().toImage();
    scene.Frame(5);
    EXPECT_EQ(sign->grab().toImage(), still);
}

}  // namespace

#include "ui_message_test.moc"
