/*
 * Builds the dashboard page once and refreshes it from the store afterwards. The constructor lays
 * everything out, Awake sets the version and opens the screen, and OpenUI leads to RefreshUI,
 * which has RefreshComsunmeUI redo the reminder rows and then rewrites the figures. The rows read
 * their records from due_, so it is filled before list_ is refreshed. Done on a row goes through
 * consumables::Done to Obj_Undo, and both Done and a successful undo end in RefreshUI, so rows and
 * figures are renewed together.
 */
#include "screens/dashboard/ui_main_ui.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "core/tick.h"
#include "engine/bind.h"
#include "platform/app_actions.h"
#include "platform/debug_log.h"
#include "screens/dashboard/consumable_days.h"
#include "screens/dashboard/consumable_done.h"
#include "screens/kit/form.h"
#include "screens/kit/format.h"
#include "screens/kit/list_area.h"
#include "screens/kit/metrics.h"
#include "screens/kit/press_area.h"
#include "screens/kit/widgets.h"
#include "shell/config.h"
#include "shell/navigation.h"
#include "store/data_center.h"

using namespace kit::metrics;

namespace {

// A logo: the shell picture and the app's name as it is written in one language.
QWidget* Logo(QWidget* parent, const QString& appName) {
    auto* logo = new QWidget(parent);
    QHBoxLayout* row = kit::Row(logo, 0, kInlineGap);
    QLabel* image = kit::Image(logo, "ui", "logo", kLogoSide);
    // Both logos use the same two object names for their children, so a lookup by name has to
    // start from one logo.
    image->setObjectName("img");
    QLabel* text = kit::Value(logo, "appname");
    text->setObjectName("Text_AppName");
    text->setText(appName);
    row->addWidget(image);
    row->addWidget(text);
    return logo;
}

// A figure card: the caption, then a large number with a smaller one beside it (optional).
struct FigureCard {
    QFrame* card;
    QLabel* big;
    // Stays null when the card was made without a second number.
    QLabel* small;
};
FigureCard MakeFigureCard(QWidget* parent, MyText* caption, bool withSmall) {
    FigureCard f{kit::Card(parent), nullptr, nullptr};
    QVBoxLayout* column = kit::Column(f.card, kCardPadding, kTightGap / 2);
    // The caption is made by the caller before the card exists, so it is moved into the card here.
    caption->setParent(f.card);
    column->addWidget(caption);
    auto* row = kit::Row(kInlineGap);
    f.big = kit::Value(f.card, "figure");
    row->addWidget(f.big);
    row->addStretch();
    if (withSmall) {
        f.small = kit::Value(f.card, "subfigure");
        row->addWidget(f.small, 0, Qt::AlignBottom);
    }
    column->addLayout(row);
    return f;
}

}  // namespace

UI_MainUI::UI_MainUI(QWidget* parent) : UI_Base(parent) {
    REEF_VALUE(nShowIndex, list_.pool.nShowIndex);
    setObjectName(NameOf(kId));
    Build();
    // Comes after Build, which attaches the strip and the row template to list_.
    list_.BindLists(this);
}

// Builds the page from top to bottom: the order of the column.Add calls is the order on the
// screen. The labels are left without figures here; RefreshUI fills them.
void UI_MainUI::Build() {
    kit::MakeScreen(this);
    QVBoxLayout* outer = kit::Column(this, 0, 0);
    QScrollArea* scroll = nullptr;
    QWidget* content = kit::Page(this, &scroll);
    outer->addWidget(scroll);
    kit::Form column = kit::ColumnForm(content, kScreenMargin, kGap);

    // Header: the logo of the language and the settings button.
    auto* header = kit::Row(kInlineGap);
    // Both logos are built and placed side by side; RefreshUI shows the one for the current
    // language, so a language change needs no rebuild.
    REEF_FIELD(Obj_Logo_En, Logo(content, "ReefLedger"));
    REEF_FIELD(Obj_Logo_Cn, Logo(content, QString::fromUtf8("珊瑚账本")));
    header->addWidget(Obj_Logo_En);
    header->addWidget(Obj_Logo_Cn);
    header->addStretch();
    settingsButton_ = REEF_NAMED(Btn_Setting, kit::IconButton(content, "settings", "round"));
    // The member is a plain QWidget, enough for RefreshUI to show or hide it, so the click binding
    // needs the cast back to a button.
    REEF_CLICK(static_cast<QPushButton*>(settingsButton_), BtnSetting_Callback);
    header->addWidget(settingsButton_);
    column.Add(header);

    // Days in use, the hero line.
    QFrame* days = REEF_NAMED(Obj_LoginDay, kit::Card(content, "hero"));
    REEF_FIELD(Text_LoginDay, kit::Value(days, "herotext"));
    Text_LoginDay->setWordWrap(true);
    kit::Column(days, kPopupPadding, 0)->addWidget(Text_LoginDay);
    column.Add(days);

    // Reminders: the consumables due soonest.
    QFrame* reminders = REEF_NAMED(Obj_Consume, kit::Card(content));
    QVBoxLayout* remindersColumn = kit::Column(reminders, kCardPadding, kInlineGap);
    auto* remindersHeader = kit::Row(kInlineGap);
    remindersHeader->addWidget(kit::Caption(reminders, txt::Reminders_518, "section"));
    remindersHeader->addStretch();
    auto* consume = REEF_NAMED(
        Btn_Consume, kit::TextButton(reminders, txt::Consumables_519, "link", "consumables"));
    REEF_CLICK(consume, BtnConsume_Callback);
    remindersHeader->addWidget(consume);
    remindersColumn->addLayout(remindersHeader);
    auto* strip =
        REEF_NAMED(Consume_list, new kit::ListArea(reminders, kit::ListArea::Mode::Embedded));
    REEF_FIELD(Pre_Consume, new ConsumablesUI(strip->Content()));
    // The template serves only as the pattern for the rows and must not show up as a row itself.
    Pre_Consume->hide();
    MyText* empty =
        REEF_NAMED(Text_Empty, kit::Caption(strip->Content(), txt::NothingIsDueYet_521, "hint"));
    strip->SetEmptyHint(empty);
    list_.Attach(strip, Pre_Consume);
    remindersColumn->addWidget(strip);
    column.Add(reminders);

    // The balance with the sales under it.
    QFrame* balance = REEF_NAMED(Obj_AllCost, kit::Card(content));
    auto* balanceGrid = new QGridLayout(balance);
    balanceGrid->setContentsMargins(kScreenMargin, kGap, kScreenMargin, kGap);
    balanceGrid->setVerticalSpacing(kTightGap / 2);
    balanceGrid->addWidget(kit::Caption(balance, txt::NetSpending_515), 0, 0);
    REEF_FIELD(Text_AllCost, kit::Value(balance, "bigfigure"));
    balanceGrid->addWidget(Text_AllCost, 1, 0);
    balanceGrid->addWidget(kit::Caption(balance, txt::Sales_514), 0, 1, Qt::AlignRight);
    auto* sales = kit::Row(kTightGap);
    REEF_FIELD(Text_SellCnt, kit::Value(balance, "subfigure"));
    REEF_FIELD(Text_SellPrice, kit::Value(balance, "income"));
    // The stretch pushes the sales figures to the right edge, under their right-aligned caption.
    sales->addStretch();
    sales->addLayout(kit::Around(balance, txt::Sold_522, Text_SellCnt, "subfigure"));
    sales->addSpacing(kFieldGap);
    sales->addWidget(Text_SellPrice);
    balanceGrid->addLayout(sales, 1, 1);
    balanceGrid->setColumnStretch(0, 1);
    column.Add(balance);

    // Counts and costs, two by two.
    auto* grid = new QGridLayout;
    grid->setSpacing(kGap);
    // Makes one figure card, binds the card and its labels by name, and stores the label pointers
    // in the members behind big and small. A null small gives a card without a second number, as
    // in the two cards that count days. Row and col are the place in the grid, so 1, 0 is the left
    // card of the second line.
    auto place = [&](const char* name, MyText* caption, QLabel** big, const char* bigName,
                     QLabel** small, const char* smallName, int row, int col) {
        FigureCard f = MakeFigureCard(content, caption, small != nullptr);
        engine::Bind(this, name, f.card);
        *big = engine::Bind(this, bigName, f.big);
        // Runs only for cards with a second label; otherwise both small and f.small are null.
        if (small) *small = engine::Bind(this, smallName, f.small);
        grid->addWidget(f.card, row, col);
    };
    place("Obj_Aquarium", kit::Caption(content, txt::Tanks_214), &Text_AquariumCnt,
          "Text_AquariumCnt", &Text_AquariumCost, "Text_AquariumCost", 0, 0);
    place("Obj_Creature", kit::Caption(content, txt::Livestock_213), &Text_CreatureCnt,
          "Text_CreatureCnt", &Text_CreatureCost, "Text_CreatureCost", 0, 1);
    place("Obj_Equipment", kit::Caption(content, txt::Equipment_212), &Text_EquipMentCnt,
          "Text_EquipMentCnt", &Text_EquipCost, "Text_EquipCost", 1, 0);
    place("Obj_Dead", kit::Caption(content, txt::Losses_513), &Text_DeadCnt, "Text_DeadCnt",
          &Text_DeadCost, "Text_DeadCost", 1, 1);
    // The parent of the count label is the losses card, so the press area gets the whole card and
    // not just the number. It needs the place call above, which sets Text_DeadCnt.
    auto* losses = REEF_NAMED(Btn_Loss, kit::PressArea(Text_DeadCnt->parentWidget()));
    REEF_CLICK(losses, BtnLoss_Callback);
    place("Obj_Maintenance", kit::Caption(content, txt::SinceLastMaintenance_516),
          &Text_MaintenanceDay, "Text_MaintenanceDay", nullptr, nullptr, 2, 0);
    place("Obj_Result", kit::Caption(content, txt::SinceLastWaterTest_517), &Text_ResultData,
          "Text_ResultData", nullptr, nullptr, 2, 1);
    column.Add(grid);

    REEF_FIELD(Text_Version, column.Add(kit::Value(content, "version")));
    Text_Version->setAlignment(Qt::AlignCenter);
    column.Stretch();

    REEF_FIELD(Obj_Undo, new kit::UndoLine(this));
    REEF_CLICK(Obj_Undo->Button(), BtnUndo_CallBack);
    // Added to the outer column and not to the scrolled content, so the offer stays in view
    // wherever the page is scrolled.
    outer->addWidget(Obj_Undo);
}

void UI_MainUI::Awake() {
    // The version is fixed when the program is built, so it is written once here and not at each
    // refresh.
    Text_Version->setText(QStringLiteral("Version ") + QStringLiteral(REEF_VERSION_TEXT));
    OpenUI();
}

void UI_MainUI::OpenUI() {
    UI_Base::OpenUI();
    RefreshUI();
}

void UI_MainUI::RefreshUI() {
    RefreshComsunmeUI();

    Data_Center& store = Data_Center::Instance();
    // A single time for all day counts below, so that they cannot fall on different sides of a day
    // change.
    const std::int64_t now = TickNow();
    const std::int64_t sellPrice = store.GetEquipSellPrice() + store.GetCreatureSellPrice();
    const std::int64_t creatureCost = store.GetCreatureCost();
    const std::int64_t equipCost = store.GetEquipMentCost();
    const std::int64_t aquariumCost = store.GetAquariumCost();

    Text_SellCnt->setText(kit::Whole(store.GetEquipSellNum() + store.GetCreatureSellNum()));
    // The plus sign is fixed text and is there without any sales too.
    Text_SellPrice->setText("+" + kit::Whole(sellPrice));
    // A count below 1 is raised to 1, so the line never speaks of day 0; a count of 5 stays 5.
    const int daysInUse = std::max(1, DayCount(now, store.GetFirstLoginTime()));
    Text_LoginDay->setText(
        Config::G().Localize(txt::DayOfYourReef_21).replace("{0}", kit::Whole(daysInUse)));
    Text_AquariumCnt->setText(kit::Whole(store.GetAquariumCnt()));
    Text_AquariumCost->setText(kit::Money(aquariumCost));
    Text_CreatureCnt->setText(kit::Whole(store.GetCreatureNum()));
    Text_CreatureCost->setText(kit::Money(creatureCost));
    Text_EquipMentCnt->setText(kit::Whole(store.GetEquipMentCnt()));
    Text_EquipCost->setText(kit::Money(equipCost));
    Text_DeadCnt->setText(kit::Whole(store.GetAllDeadCnt()));
    Text_DeadCost->setText(kit::Money(store.GetAllDeadCost()));
    // Sales are taken off the money spent: costs of 500, 300 and 200 with sales of 150 give 850.
    // The result is negative once sales exceed the costs. The losses figure is not a term of this
    // sum.
    Text_AllCost->setText(kit::Money(creatureCost + equipCost + aquariumCost - sellPrice));
    Text_MaintenanceDay->setText(kit::Days(DayCount(now, store.GetNewestMaintenance())));
    Text_ResultData->setText(kit::Days(DayCount(now, store.GetneNewestResult())));

    const bool chinese = store.GetNowLanguage() == enum_Language::CN;
    // In another language the flag stays set, so the question comes at the first refresh after a
    // change to Chinese.
    if (chinese && bShowPrivacty) {
        // Cleared before the panel opens, so that a refresh set off by the opening cannot ask a
        // second time.
        bShowPrivacty = false;
        shell::Open(enum_UI::UI_privacypolicy_cn);
    }
    Obj_Logo_En->setVisible(!chinese);
    Obj_Logo_Cn->setVisible(chinese);
    // A button whose panel is not in the scene has nothing to open.
    settingsButton_->setVisible(shell::Panel(enum_UI::UI_Settings) != nullptr);
}

// Works out the days left for each consumable, sorts by them and keeps the first few for the rows.
// Overdue consumables have negative days and so come first.
void UI_MainUI::RefreshComsunmeUI() {
    const std::int64_t now = TickNow();
    std::vector<Data_SortConsume> entries;
    for (const auto& consumable : Data_Center::Instance().GetConsumableList()) {
        entries.push_back({consumables::DaysLeft(*consumable, now), consumable});
    }
    // Stable, so that consumables due on the same day keep their creation order.
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const Data_SortConsume& a, const Data_SortConsume& b) { return a.nDay < b.nDay; });
    // Days left of 12, -3, 5, 0 and 7 become -3, 0, 5 and 7, and the 12 is dropped. The minimum
    // matters for short lists: a plain resize to 4 would add entries without a record, which the
    // rows would then be given.
    entries.resize(std::min<std::size_t>(4, entries.size()));
    // Held in a member because the row callback reads it by index and may not rely on a local of
    // this method.
    due_ = std::move(entries);
    list_.Refresh(static_cast<int>(due_.size()), [this](ConsumablesUI* row, int i) {
        row->_ChildData = due_[static_cast<std::size_t>(i)]._Chid;
        row->OnDone = [this](const std::shared_ptr<Data_Consumables>& record) {
            consumables::Done(record, Obj_Undo);
            // A restarted interval can move the consumable down the order or out of the four, so
            // the rows are chosen again and not just redrawn.
            RefreshUI();
        };
    });
}

void UI_MainUI::ClearShowList() { list_.pool.Clear(); }

ConsumablesUI* UI_MainUI::GetFree() { return list_.pool.GetFree(); }

void UI_MainUI::BtnSetting_Callback() { shell::Open(enum_UI::UI_Settings); }

void UI_MainUI::BtnConsume_Callback() { shell::Open(enum_UI::UI_Consumables); }

void UI_MainUI::BtnUndo_CallBack() {
    // Undo can bring the consumable back among the soonest due, so a successful one refreshes the
    // whole screen.
    if (Obj_Undo->Undo()) RefreshUI();
}

void UI_MainUI::BtnLoss_Callback() { shell::Open(enum_UI::UI_Losses); }

void UI_MainUI::BtnOk_CallBack() {
    CloseUI();
    // The line is written before quitting, so that a quit that ends the process at once
    // still leaves it in the log.
    core::Log("BtnOk_CallBack quit");
    platform::Quit();
}

// Also quits, but leaves the screen open, where OK closes it first.
void UI_MainUI::BtnCancel_CallBack() {
    core::Log("BtnCancel_CallBack quit");
    platform::Quit();
}
