/*
 * Builds the bottom bar of section buttons, and finds and switches the panels that lie directly
 * under the canvas. The constructor makes and wires the buttons; Awake() then publishes the menu
 * and finds the canvas, and until that has happened the lookups return null. A click on a section
 * button ends in OpenSection(), which opens its panel through GetUI() and closes the others
 * through MadeUI(). GetUI() may cause a panel to be made while MadeUI() only looks, so a switch
 * does not create panels just to close them.
 */
#include "shell/ui_main_menu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "engine/bind.h"
#include "engine/find.h"
#include "engine/first_use.h"
#include "shell/my_text.h"
#include "shell/panel_geometry.h"
#include "shell/pictures.h"

UI_MainMenu* UI_MainMenu::instance = nullptr;

namespace {

// A menu button: its picture above its localized caption.
QPushButton* MakeButton(QWidget* bar, const QString& name, const QString& picture,
                        TextKey captionKey) {
    auto* button = new QPushButton(bar);
    button->setObjectName(name);
    button->setProperty("menuButton", true);
    button->setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(button);
    column->setContentsMargins(2, 6, 2, 4);
    column->setSpacing(2);
    auto* image = new QLabel(button);
    image->setObjectName(QStringLiteral("img"));
    image->setAlignment(Qt::AlignCenter);
    image->setPixmap(shell::UiPicture(picture, 30));
    // Mouse events skip the label and go straight to the button under it.
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* caption = new MyText(button, QStringLiteral("Text_Name"), captionKey);
    caption->setAlignment(Qt::AlignCenter);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(image);
    column->addWidget(caption);
    return button;
}

}  // namespace

UI_MainMenu::UI_MainMenu(QWidget* parent) : UI_Base(parent) {
    setObjectName(QStringLiteral("UI_MainMenu"));
    setAttribute(Qt::WA_StyledBackground);
    shell::FollowParent(this, [](const QRect& r) {
        // QRect::bottom() is the last row inside the rectangle, hence the + 1. With a parent 800
        // high at top 0 it is 799, so the bar starts at 799 + 1 - 76 = 724 and ends flush with the
        // parent's edge.
        return QRect(r.left(), r.bottom() + 1 - kBarHeight, r.width(), kBarHeight);
    });
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(0);

    // One button's data. The slot is held twice: as a member pointer to call, and as text for
    // engine::Wire.
    struct Section {
        enum_UI id;
        const char* name;
        const char* picture;
        TextKey caption;
        void (UI_MainMenu::*handler)();
        const char* handlerName;
    };
    const Section sections[] = {
        {enum_UI::UI_Equipment, "Btn_Equipment", "menu_equipment", txt::Equipment_212,
         &UI_MainMenu::Btn_Equipment_CallBack, "Btn_Equipment_CallBack"},
        {enum_UI::UI_Creature, "Btn_Creature", "menu_creature", txt::Livestock_213,
         &UI_MainMenu::Btn_Creature_CallBack, "Btn_Creature_CallBack"},
        {enum_UI::UI_Aquarium, "Btn_Aquarium", "menu_aquarium", txt::Tanks_214,
         &UI_MainMenu::Btn_Aquarium_CallBack, "Btn_Aquarium_CallBack"},
        {enum_UI::UI_Tools, "Btn_Tool", "menu_tools", txt::Tools_215,
         &UI_MainMenu::Btn_Tool_CallBack, "Btn_Tool_CallBack"},
    };
    for (const Section& s : sections) {
        QPushButton* button = MakeButton(this, QString::fromLatin1(s.name),
                                         QString::fromLatin1(s.picture), s.caption);
        // Copied out because the click handler outlives both the loop and the local table; a
        // captured reference to s would dangle.
        const auto handler = s.handler;
        engine::Wire(this, button, s.handlerName, [this, handler] { (this->*handler)(); });
        sectionButtons_[s.id] = button;
        row->addWidget(button);
    }
    REEF_ARRAY(Btn_Discord,
               MakeButton(this, QStringLiteral("Btn_Discord_CN"), QStringLiteral("menu_community"),
                          txt::Community_216),
               MakeButton(this, QStringLiteral("Btn_Discord"), QStringLiteral("menu_community"),
                          txt::Community_216));
    REEF_CLICK(Btn_Discord[0], Btn_discord_CN_CallBack);
    REEF_CLICK(Btn_Discord[1], Btn_discord_CallBack);
    // Only element 0 opens a panel, so it alone joins the map that Awake() checks for missing
    // panels.
    sectionButtons_[enum_UI::UI_Community_cn] = Btn_Discord[0];
    row->addWidget(Btn_Discord[0]);
    row->addWidget(Btn_Discord[1]);
}

UI_MainMenu::~UI_MainMenu() {
    // Another menu may have put itself here in its own Awake(); its pointer must survive the end
    // of this one.
    if (instance == this) instance = nullptr;
}

void UI_MainMenu::Awake() {
    instance = this;
    UIList.clear();
    canvas_ = engine::Find(QStringLiteral("Main Camera/Canvas"));
    // A section whose panel neither exists nor is made on first use has no button.
    for (auto& [id, button] : sectionButtons_) {
        // MadeUI() and not GetUI(), so that the check does not itself make the panels of all
        // sections.
        if (!MadeUI(id) && !engine::MakesOnFirstUse(canvas_.data(), NameOf(id))) button->hide();
    }
}

// Answers from UIList when it can. The entries are QPointers, so one whose panel was destroyed
// reads as null and the search runs again. A failed search is not stored, which lets a panel that
// appears later be found by the next call.
UI_Base* UI_MainMenu::GetUI(enum_UI In) const {
    auto it = UIList.find(In);
    if (it != UIList.end() && it->second) return it->second.data();
    if (!canvas_) return nullptr;
    auto* panel = qobject_cast<UI_Base*>(engine::FindChild(canvas_.data(), NameOf(In)));
    if (panel) UIList[In] = panel;
    return panel;
}

// Searches the canvas's direct children only, so a widget of the same name deeper inside a panel
// is not taken for it. UIList is neither read nor filled.
UI_Base* UI_MainMenu::MadeUI(enum_UI id) const {
    if (!canvas_) return nullptr;
    return canvas_->findChild<UI_Base*>(NameOf(id), Qt::FindDirectChildrenOnly);
}

// A missing panel returns before anything is closed, so the current screen stays. Otherwise the
// loop covers every identifier below Max, not just those with a button, and calls CloseUI() on
// each other panel already made, even if it is hidden. Keep the identifier order: closing one
// panel may show another, so the order can decide what is visible at the end.
void UI_MainMenu::OpenSection(enum_UI id) {
    UI_Base* panel = GetUI(id);
    if (!panel) return;
    panel->OpenUI();
    for (int i = 0; i < static_cast<int>(enum_UI::Max); ++i) {
        const auto other = static_cast<enum_UI>(i);
        if (other == id) continue;
        if (UI_Base* otherPanel = MadeUI(other)) {
            otherPanel->CloseUI();
        } else if (other == enum_UI::UI_Tools &&
                   engine::MakesOnFirstUse(canvas_.data(), NameOf(other))) {
            // Closing the tools screen shows the dashboard, shown or not, so every other
            // section opens over the dashboard; one not made yet is closed the same way.
            if (UI_Base* dashboard = GetUI(enum_UI::UI_main)) dashboard->OpenUI();
        }
    }
}

void UI_MainMenu::Btn_Equipment_CallBack() { OpenSection(enum_UI::UI_Equipment); }
void UI_MainMenu::Btn_Creature_CallBack() { OpenSection(enum_UI::UI_Creature); }
void UI_MainMenu::Btn_Aquarium_CallBack() { OpenSection(enum_UI::UI_Aquarium); }
void UI_MainMenu::Btn_Tool_CallBack() { OpenSection(enum_UI::UI_Tools); }
void UI_MainMenu::Btn_discord_CN_CallBack() { OpenSection(enum_UI::UI_Community_cn); }
