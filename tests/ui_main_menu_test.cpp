// The panel registry and the section buttons of the bottom menu, on small test panels.
#include "shell/ui_main_menu.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include "shell/ui_message.h"
#include "ui_base_test_scene.h"

namespace {

// A panel that records its protocol calls in one shared log.
class TestPanel : public UI_Base {
    Q_OBJECT
public:
    // The object name is what the registry matches against the enum_UI identifiers, so it has to
    // be spelled like one of them.
    TestPanel(QWidget* canvas, const QString& name, std::vector<std::string>* log)
        : UI_Base(canvas), log_(log) {
        setObjectName(name);
        hide();
    }
    // The line is written before the base call, so anything opened or closed from inside that call
    // would be logged after it.
    void OpenUI() override {
        log_->push_back(objectName().toStdString() + ".OpenUI");
        UI_Base::OpenUI();
    }
    void CloseUI() override {
        log_->push_back(objectName().toStdString() + ".CloseUI");
        UI_Base::CloseUI();
    }

protected:
    std::vector<std::string>* log_;
};

// A section: closing it shows the dashboard again.
class TestSection : public TestPanel {
    Q_OBJECT
public:
    using TestPanel::TestPanel;
    // The section logs its own closing and hides before the dashboard opens, which fixes the order
    // of the log lines. The instance is null until the menu is first shown and again once it is
    // deleted, so a section closed at such a time leaves the dashboard alone.
    void CloseUI() override {
        TestPanel::CloseUI();
        if (UI_MainMenu::instance) UI_MainMenu::instance->GetUI(enum_UI::UI_main)->OpenUI();
    }
};

// The canvas owns every panel as its Qt parent, and the pointers here only refer to them. The
// tests call Launch and open the menu themselves, because the registry appears only with that
// opening.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        dashboard = new TestPanel(scene.canvas, "UI_main", &log);
        equipment = new TestSection(scene.canvas, "UI_Equipment", &log);
        creature = new TestSection(scene.canvas, "UI_Creature", &log);
        dialog = new UI_Message(scene.canvas);
        // Named after an identifier but not a panel: not registered.
        auto* plain = new QWidget(scene.canvas);
        plain->setObjectName("UI_Tools");
        // A panel that is not a direct child of the canvas: not registered.
        auto* nested = new TestPanel(dashboard, "UI_Settings", &log);
        (void)nested;
        menu = new UI_MainMenu(scene.canvas);
        // Left visible, the menu would be shown by Launch and the registry would exist before a
        // test asked for it.
        menu->hide();
    }

    ShellScene scene;
    std::vector<std::string> log;
    TestPanel* dashboard = nullptr;
    TestSection* equipment = nullptr;
    TestSection* creature = nullptr;
    UI_Message* dialog = nullptr;
    UI_MainMenu* menu = nullptr;
};

TEST_F(MenuTest, RegistryExistsFromTheMenusFirstShowingAndSkipsWhatIsNotAPanel) {
    scene.Launch();
    EXPECT_EQ(UI_MainMenu::instance, nullptr);
    menu->OpenUI();
    ASSERT_EQ(UI_MainMenu::instance, menu);
    EXPECT_EQ(menu->GetUI(enum_UI::UI_main), dashboard);
    EXPECT_EQ(menu->GetUI(enum_UI::UI_Equipment), equipment);
    EXPECT_EQ(menu->GetUI(enum_UI::UI_Creature), creature);
    EXPECT_EQ(menu->GetUI<UI_Message>(enum_UI::UI_Message), dialog);
    // Four ways to get null: a plain widget under a panel's name, a panel nested inside another,
    // an identifier that no widget carries, and the end value Max.
    EXPECT_EQ(menu->GetUI(enum_UI::UI_Tools), nullptr);
    EXPECT_EQ(menu->GetUI(enum_UI::UI_Settings), nullptr);
    EXPECT_EQ(menu->GetUI(enum_UI::UI_Aquarium), nullptr);
    EXPECT_EQ(menu->GetUI(enum_UI::Max), nullptr);
    EXPECT_EQ(UI_Message::FromRegistry(), dialog);

    // Sections without a panel have no button.
    EXPECT_TRUE(menu->findChild<QPushButton*>("Btn_Creature")->isVisible());
    EXPECT_TRUE(menu->findChild<QPushButton*>("Btn_Equipment")->isVisible());
    EXPECT_FALSE(menu->findChild<QPushButton*>("Btn_Aquarium")->isVisible());
    EXPECT_FALSE(menu->findChild<QPushButton*>("Btn_Tool")->isVisible());
    EXPECT_FALSE(menu->Btn_Discord[0]->isVisible());

    // Deleting the menu must clear the instance, so that later lookups give null and not a pointer
    // into a dead registry.
    delete menu;
    EXPECT_EQ(UI_MainMenu::instance, nullptr);
    EXPECT_EQ(UI_Message::FromRegistry(), nullptr);
}

TEST_F(MenuTest, SectionButtonOpensItsPanelClosesTheOthersAndShowsTheDashboardAgain) {
    scene.Launch();
    menu->OpenUI();
    dashboard->OpenUI();
    equipment->OpenUI();
    dialog->Open("question", nullptr);
    // Drops the lines of the openings above, so the log holds just what the click causes.
    log.clear();

    // The click opens the creature section, closes the dashboard, then closes the equipment
    // section, whose CloseUI opens the dashboard again. The dashboard ends up visible only because
    // its own closing comes before that of the section. The dialog is closed too but is no
    // TestPanel, so it leaves no line.
    menu->findChild<QPushButton*>("Btn_Creature")->click();

    EXPECT_TRUE(creature->isVisible());
    EXPECT_FALSE(equipment->isVisible());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(dashboard->isVisible());
    EXPECT_TRUE(menu->isVisible());
    // The chosen section first, then every other registered panel in identifier order.
    EXPECT_EQ(log, (std::vector<std::string>{"UI_Creature.OpenUI", "UI_main.CloseUI",
                                             "UI_Equipment.CloseUI", "UI_main.OpenUI"}));
}

TEST_F(MenuTest, HandlersByNameAndASectionWithoutPanelDoesNothing) {
    scene.Launch();
    menu->OpenUI();
    ASSERT_TRUE(menu->CallHandler("Btn_Equipment_CallBack"));
    EXPECT_TRUE(equipment->isVisible());
    log.clear();
    // CallHandler returns true because the handler exists, even though its section has no panel.
    // Such a handler must return before it closes the others: the log stays empty and the
    // equipment section stays open.
    ASSERT_TRUE(menu->CallHandler("Btn_Aquarium_CallBack"));
    ASSERT_TRUE(menu->CallHandler("Btn_Tool_CallBack"));
    ASSERT_TRUE(menu->CallHandler("Btn_discord_CN_CallBack"));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(equipment->isVisible());
}

}  // namespace

#include "ui_main_menu_test.moc"
