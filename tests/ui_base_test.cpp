// The panel protocol's base behaviours and a panel's lifecycle through the frame loop.
#include "shell/ui_base.h"

#include <gtest/gtest.h>

#include "ui_base_test_scene.h"

namespace {

// Logs the lifecycle and close calls a panel receives, so the tests can compare their exact order.
// Awake, Start and Update only log, while CloseUI logs and then passes on to the base. Each test
// puts panels on a ShellScene canvas, launches it, then drives them through UI_Base calls or
// further frames.
class Panel : public UI_Base {
    Q_OBJECT
public:
    using UI_Base::UI_Base;
    std::vector<std::string> calls;

    void CloseUI() override {
        calls.push_back("CloseUI");
        UI_Base::CloseUI();
    }

protected:
    void Awake() override { calls.push_back("Awake"); }
    void Start() override { calls.push_back("Start"); }
    void Update() override { calls.push_back("Update"); }
};

TEST(UI_BaseTest, OkAndCancelCloseThroughTheOverride) {
    ShellScene scene;
    auto* panel = new Panel(scene.canvas);
    scene.Launch();
    ASSERT_TRUE(panel->isVisible());
    // Launching has already logged lifecycle calls, which would break the exact comparison below.
    panel->calls.clear();

    UI_Base* base = panel;
    base->BtnOk_CallBack();
    EXPECT_FALSE(panel->isVisible());
    base->OpenUI();
    EXPECT_TRUE(panel->isVisible());
    base->BtnCancel_CallBack();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->calls, (std::vector<std::string>{"CloseUI", "CloseUI"}));

    // The base receivers of the pickers do nothing: a shown panel stays shown, untouched.
    base->OpenUI();
    panel->calls.clear();
    base->SetDate(123);
    base->SetIcon("x");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->calls.empty());
    base->CloseUI();
    base->ActUI(true);
    EXPECT_TRUE(panel->isVisible());
    base->ActUI(false);
    EXPECT_FALSE(panel->isVisible());
}

TEST(UI_BaseTest, FirstCreationOnFirstShowingThenStartThenUpdateWhileShownOnly) {
    ShellScene scene;
    auto* shown = new Panel(scene.canvas);
    auto* later = new Panel(scene.canvas);
    // An explicitly hidden child stays hidden when its parent window is shown, so launching does
    // not wake this panel.
    later->hide();
    scene.Launch();
    scene.Frame();
    // Launch runs one frame and Frame another; Start and the first Update share the first, hence
    // two Updates.
    EXPECT_EQ(shown->calls, (std::vector<std::string>{"Awake", "Start", "Update", "Update"}));
    EXPECT_TRUE(later->calls.empty());

    later->OpenUI();
    EXPECT_EQ(later->calls, (std::vector<std::string>{"Awake"}));
    later->CloseUI();
    later->OpenUI();  // a second showing creates nothing again
    scene.Frame();
    // The log still holds the earlier Awake; Start waits for a frame, so CloseUI precedes it.
    EXPECT_EQ(later->calls, (std::vector<std::string>{"Awake", "CloseUI", "Start", "Update"}));

    shown->calls.clear();
    shown->CloseUI();
    scene.Frame();
    EXPECT_EQ(shown->calls, (std::vector<std::string>{"CloseUI"}));
}

}  // namespace

#include "ui_base_test.moc"
