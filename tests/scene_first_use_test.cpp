// A launch builds only the panels it shows: the others are made the first time they are
// opened or a path leads into them, each in its place among its siblings, and the first frame
// is the one a scene built whole shows.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "app/scene.h"
#include "engine/find.h"
#include "engine/frame_loop.h"
#include "platform/device.h"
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
    for (const char* later : {"UI_main", "UI_Tools", "UI_MainMenu", "UI_privacypolicy_cn",
                              "UI_Creature", "UI_Set_Date_Time"})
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

// A panel made after others were raised (a notice, the busy panel) stands where the scene built
// whole has it: under them, as raising put them above every panel.
TEST_F(SceneFirstUseTest, AScreenMadeAfterARaiseStandsUnderWhatWasRaised) {
    std::vector<QStringList> orders;
    for (const auto made : {app::PanelsMade::All, app::PanelsMade::OnFirstUse}) {
        Data_Center::ResetInstance();
        const app::Scene scene = Show(made);
        engine::Find("Main Camera/Canvas/UI_Message")->raise();
        engine::Find("Main Camera/Canvas/UI_Wait")->raise();
        for (const char* path : {"UI_MainMenu", "UI_Set_Date_Time", "UI_Creature"})
            ASSERT_NE(engine::Find(QString("Main Camera/Canvas/") + path), nullptr) << path;
        orders.push_back(ChildNames(scene.canvas));
        root_.reset();
    }
    QStringList expected = orders[0];
    for (const QString& name : orders[0])
        if (!orders[1].contains(name)) expected.removeAll(name);
    EXPECT_EQ(orders[1], expected);
    EXPECT_EQ(orders[1].mid(orders[1].size() - 2), QStringList({"UI_Message", "UI_Wait"}));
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

// The menu made after the start shows the community button of the language, as the menu of a
// scene built whole does.
TEST_F(SceneFirstUseTest, TheMenuMadeLateShowsTheCommunityButtonOfTheLanguage) {
    for (const char* language : {"English", "ChineseSimplified"}) {
        SCOPED_TRACE(language);
        std::vector<std::pair<bool, bool>> hidden;  // Btn_Discord_CN, Btn_Discord
        for (const auto made : {app::PanelsMade::All, app::PanelsMade::OnFirstUse}) {
            Data_Center::ResetInstance();
            platform::DeviceFacts device;
            device.language = language;
            platform::SetDevice(device);
            const app::Scene scene = Show(made);
            EXPECT_EQ(ChildNames(scene.canvas).contains("UI_MainMenu"),
                      made == app::PanelsMade::All);
            hidden.emplace_back(engine::Find("Main Camera/Canvas/UI_MainMenu/Btn_Discord_CN")->isHidden(),
                                engine::Find("Main Camera/Canvas/UI_MainMenu/Btn_Discord")->isHidden());
            root_.reset();
        }
        EXPECT_EQ(hidden[1], hidden[0]);
        EXPECT_NE(hidden[0].first, hidden[0].second);
    }
    platform::SetDevice(platform::DeviceFacts{});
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
