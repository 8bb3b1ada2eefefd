// A launch builds only the panels it shows: the others are made the first time they are
// opened or a path leads into them, each in its place among its siblings, and the first frame
// is the one a scene built whole shows.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "app/scene.h"
#include "engine/find.h"
#include "engine/frame_loop.h"
#include "platform/http.h"
#include "shell/navigation.h"
#include "store/data_center.h"
#include "ui_base_test_scene.h"

namespace {

QStringList ChildNames(const QWidget* canvas) {
    QStringList names;
    for (const QObject* child : canvas->children())
        if (child->isWidgetType()) names.append(child->objectName());
    return names;
}

class SceneFirstUseTest : public ::testing::Test {
protected:
    void TearDown() override {
        root_.reset();
        engine::SetSceneRoot(nullptr);
        // The start screen's version check made the HTTP client; it goes before the app does.
        platform::SetHttp(nullptr);
    }

    // The scene shown at the phone size after its first frame.
    app::Scene Show(app::PanelsMade made) {
        app::Scene scene = app::BuildScene({}, made);
        root_.reset(scene.root);
        root_->resize(app::kWindowWidth, app::kWindowHeight);
        root_->show();
        engine::FrameLoop::Instance().RunFrame();
        return scene;
    }

    ShellScene fixture_;
    std::unique_ptr<QWidget> root_;
};

TEST_F(SceneFirstUseTest, AScreenIsMadeWhenFirstReachedAndTakesItsPlaceAmongItsSiblings) {
    const QStringList whole = ChildNames(Show(app::PanelsMade::All).canvas);
    root_.reset();

    const app::Scene scene = Show(app::PanelsMade::OnFirstUse);
    const QStringList launched = ChildNames(scene.canvas);
    for (const char* later : {"UI_main", "UI_Tools", "UI_Creature", "UI_Set_Date_Time"})
        EXPECT_FALSE(launched.contains(later)) << later;
    EXPECT_TRUE(launched.contains("UI_Message"));

    // A path into a screen makes it, once; opening another makes that one.
    QWidget* creatures = engine::Find("Main Camera/Canvas/UI_Creature");
    ASSERT_NE(creatures, nullptr);
    EXPECT_FALSE(creatures->isVisible());
    EXPECT_EQ(engine::Find("Main Camera/Canvas/UI_Creature"), creatures);
    EXPECT_EQ(engine::FindByName("UI_Set_icon"), engine::Find("Main Camera/Canvas/UI_Set_icon"));
    engine::Find("Main Camera/Canvas/UI_MainMenu")->show();  // the registry, from now on
    UI_Base* equipment = shell::Open(enum_UI::UI_Equipment);
    ASSERT_NE(equipment, nullptr);
    EXPECT_TRUE(equipment->isVisible());
    EXPECT_EQ(engine::FindChild(scene.canvas, "UI_Nothing"), nullptr);

    // Made late, each stands where the whole scene has it: under the dialogs and the menu.
    QStringList made = ChildNames(scene.canvas);
    QStringList expected = whole;
    for (const QString& name : whole)
        if (!made.contains(name)) expected.removeAll(name);
    EXPECT_EQ(made, expected);
}

// The start-up's setting for the dashboard (no save record loaded: ask for consent) reaches it
// however late it is made, as it reaches the dashboard of a scene built whole.
TEST_F(SceneFirstUseTest, TheDashboardMadeLateHasTheFirstUseFlagOfTheStart) {
    Show(app::PanelsMade::All);
    const bool whole = engine::Find("Main Camera/Canvas/UI_main")->property("bShowPrivacty").toBool();
    root_.reset();
    Data_Center::ResetInstance();

    const app::Scene scene = Show(app::PanelsMade::OnFirstUse);
    ASSERT_FALSE(ChildNames(scene.canvas).contains("UI_main"));
    QWidget* dashboard = engine::Find("Main Camera/Canvas/UI_main");
    ASSERT_NE(dashboard, nullptr);
    EXPECT_TRUE(whole);
    EXPECT_EQ(dashboard->property("bShowPrivacty").toBool(), whole);
}

// Opening a section from the menu leaves the dashboard where a scene built whole leaves it
// (shown beneath: closing the tools screen shows it, made or not).
TEST_F(SceneFirstUseTest, ASectionOpensOverTheDashboardAsInTheWholeScene) {
    for (const char* button : {"Btn_Equipment", "Btn_Creature", "Btn_Aquarium", "Btn_Tool"}) {
        SCOPED_TRACE(button);
        std::vector<bool> dashboardShown;
        for (const auto made : {app::PanelsMade::All, app::PanelsMade::OnFirstUse}) {
            Data_Center::ResetInstance();
            Show(made);
            engine::Find("Main Camera/Canvas/UI_MainMenu")->show();
            auto* menu = engine::Find("Main Camera/Canvas/UI_MainMenu");
            ASSERT_TRUE(QMetaObject::invokeMethod(
                menu, (QString(button) + "_CallBack").toLatin1().constData()));
            dashboardShown.push_back(engine::Find("Main Camera/Canvas/UI_main")->isVisible());
            root_.reset();
        }
        EXPECT_EQ(dashboardShown[1], dashboardShown[0]);
    }
}

TEST_F(SceneFirstUseTest, TheFirstFrameIsTheWholeScenesFirstFrame) {
    const QImage whole = Show(app::PanelsMade::All).root->grab().toImage();
    root_.reset();
    const QImage launched = Show(app::PanelsMade::OnFirstUse).root->grab().toImage();
    ASSERT_FALSE(whole.isNull());
    EXPECT_TRUE(launched == whole);
}

}  // namespace
