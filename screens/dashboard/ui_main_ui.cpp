#include "screens/dashboard/ui_main_ui.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "platform/app_actions.h"
#include "platform/debug_log.h"
#include "records/tick.h"
#include "screens/dashboard/consumable_days.h"
#include "screens/pickers/screen_kit.h"
#include "shell/config.h"
#include "shell/enum_ui.h"
#include "shell/ui_main_menu.h"
#include "store/data_center.h"

namespace {

QString Dollars(std::int64_t amount) { return "$" + QString::number(amount); }

// A logo: the shell picture and the app's name as it is written in one language.
QWidget* Logo(QWidget* parent, const QString& name, const QString& appName) {
    auto* logo = new QWidget(parent);
    logo->setObjectName(name);
    auto* row = new QHBoxLayout(logo);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* image = new QLabel(logo);
    image->setObjectName("img");
    image->setPixmap(
        kit::Picture("ui", "logo").scaled(36, 36, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    auto* text = kit::Value(logo, "Text_AppName", "appname");
    text->setText(appName);
    row->addWidget(image);
    row->addWidget(text);
    return logo;
}

// A figure card: the caption, then a large number with a smaller one beside it.
QFrame* FigureCard(QWidget* parent, const QString& name, MyText* caption, QLabel** big,
                   const QString& bigName, QLabel** small, const QString& smallName) {
    QFrame* card = kit::Card(parent, name);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(2);
    caption->setParent(card);
    column->addWidget(kit::Caption(caption, "caption"));
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    *big = kit::Value(card, bigName, "figure");
    row->addWidget(*big);
    row->addStretch();
    if (small) {
        *small = kit::Value(card, smallName, "subfigure");
        row->addWidget(*small, 0, Qt::AlignBottom);
    }
    column->addLayout(row);
    return card;
}

}  // namespace

UI_MainUI::UI_MainUI(QWidget* parent) : UI_Base(parent) {
    setObjectName("UI_main");
    Build();
    pool_.SetTemplate(Pre_Consume);
    pool_.BindLists(this);
}

void UI_MainUI::Build() {
    kit::MakeScreen(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea* scroll = nullptr;
    QWidget* content = kit::ScrollContent(this, &scroll);
    outer->addWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 14, 16, 16);
    column->setSpacing(12);

    // Header: the logo of the language and the settings button.
    auto* header = new QHBoxLayout;
    Obj_Logo_En = Logo(content, "Obj_Logo_En", "ReefLedger");
    Obj_Logo_Cn = Logo(content, "Obj_Logo_Cn", QString::fromUtf8("珊瑚账本"));
    header->addWidget(Obj_Logo_En);
    header->addWidget(Obj_Logo_Cn);
    header->addStretch();
    auto* settings = kit::IconButton(content, "Btn_Setting", "settings", "round");
    connect(settings, &QPushButton::clicked, this, &UI_MainUI::BtnSetting_Callback);
    settingsButton_ = settings;
    header->addWidget(settings);
    column->addLayout(header);

    // Days in use, the hero line.
    QFrame* days = kit::Card(content, "Obj_LoginDay", "hero");
    auto* daysColumn = new QVBoxLayout(days);
    daysColumn->setContentsMargins(18, 16, 18, 16);
    Text_LoginDay = kit::Value(days, "Text_LoginDay", "herotext");
    Text_LoginDay->setWordWrap(true);
    daysColumn->addWidget(Text_LoginDay);
    column->addWidget(days);

    // Reminders: the consumables due soonest.
    QFrame* reminders = kit::Card(content, "Obj_Consume");
    auto* remindersColumn = new QVBoxLayout(reminders);
    remindersColumn->setContentsMargins(14, 12, 14, 14);
    remindersColumn->setSpacing(8);
    auto* remindersHeader = new QHBoxLayout;
    remindersHeader->addWidget(kit::Caption(new MyText(reminders, "Text_Title", "518"), "section"));
    remindersHeader->addStretch();
    auto* consume = kit::TextButton(reminders, "Btn_Consume", new MyText(nullptr, "Text", "519"),
                                    "link", "consumables");
    connect(consume, &QPushButton::clicked, this, &UI_MainUI::BtnConsume_Callback);
    remindersHeader->addWidget(consume);
    remindersColumn->addLayout(remindersHeader);
    auto* list = new QWidget(reminders);
    list->setObjectName("Consume_list");
    auto* listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(8);
    Pre_Consume = new ConsumablesUI(list);
    Pre_Consume->setObjectName("Pre_Consume");
    Pre_Consume->hide();
    listColumn->addWidget(Pre_Consume);
    remindersColumn->addWidget(list);
    emptyHint_ = kit::Caption(new MyText(reminders, "Text_Empty", "521"), "hint");
    remindersColumn->addWidget(emptyHint_);
    column->addWidget(reminders);

    // The balance with the sales under it.
    QFrame* balance = kit::Card(content, "Obj_AllCost");
    auto* balanceGrid = new QGridLayout(balance);
    balanceGrid->setContentsMargins(16, 12, 16, 12);
    balanceGrid->setVerticalSpacing(2);
    balanceGrid->addWidget(kit::Caption(new MyText(balance, "Text_Caption", "515"), "caption"), 0,
                           0);
    Text_AllCost = kit::Value(balance, "Text_AllCost", "bigfigure");
    balanceGrid->addWidget(Text_AllCost, 1, 0);
    balanceGrid->addWidget(kit::Caption(new MyText(balance, "Text_SellCaption", "514"), "caption"),
                           0, 1, Qt::AlignRight);
    auto* sales = new QHBoxLayout;
    Text_SellCnt = kit::Value(balance, "Text_SellCnt", "subfigure");
    Text_SellPrice = kit::Value(balance, "Text_SellPrice", "income");
    sales->addStretch();
    sales->addWidget(Text_SellCnt);
    sales->addSpacing(4);
    sales->addWidget(kit::Caption(new MyText(balance, "Text_SellUnit", "522"), "subfigure"));
    sales->addSpacing(6);
    sales->addWidget(Text_SellPrice);
    balanceGrid->addLayout(sales, 1, 1);
    balanceGrid->setColumnStretch(0, 1);
    column->addWidget(balance);

    // Counts and costs, two by two.
    auto* grid = new QGridLayout;
    grid->setSpacing(12);
    grid->addWidget(
        FigureCard(content, "Obj_Aquarium", new MyText(nullptr, "Text_Caption", "214"),
                   &Text_AquariumCnt, "Text_AquariumCnt", &Text_AquariumCost, "Text_AquariumCost"),
        0, 0);
    grid->addWidget(
        FigureCard(content, "Obj_Creature", new MyText(nullptr, "Text_Caption", "213"),
                   &Text_CreatureCnt, "Text_CreatureCnt", &Text_CreatureCost, "Text_CreatureCost"),
        0, 1);
    grid->addWidget(
        FigureCard(content, "Obj_Equipment", new MyText(nullptr, "Text_Caption", "212"),
                   &Text_EquipMentCnt, "Text_EquipMentCnt", &Text_EquipCost, "Text_EquipCost"),
        1, 0);
    grid->addWidget(FigureCard(content, "Obj_Dead", new MyText(nullptr, "Text_Caption", "513"),
                               &Text_DeadCnt, "Text_DeadCnt", &Text_DeadCost, "Text_DeadCost"),
                    1, 1);
    grid->addWidget(
        FigureCard(content, "Obj_Maintenance", new MyText(nullptr, "Text_Caption", "516"),
                   &Text_MaintenanceDay, "Text_MaintenanceDay", nullptr, {}),
        2, 0);
    grid->addWidget(FigureCard(content, "Obj_Result", new MyText(nullptr, "Text_Caption", "517"),
                               &Text_ResultData, "Text_ResultData", nullptr, {}),
                    2, 1);
    column->addLayout(grid);

    Text_Version = kit::Value(content, "Text_Version", "version");
    Text_Version->setAlignment(Qt::AlignCenter);
    column->addWidget(Text_Version);
    column->addStretch();
}

void UI_MainUI::Awake() {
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
    const std::int64_t now = TickNow();
    const std::int64_t sellPrice = store.GetEquipSellPrice() + store.GetCreatureSellPrice();
    const std::int64_t creatureCost = store.GetCreatureCost();
    const std::int64_t equipCost = store.GetEquipMentCost();
    const std::int64_t aquariumCost = store.GetAquariumCost();

    Text_SellCnt->setText(QString::number(store.GetEquipSellNum() + store.GetCreatureSellNum()));
    Text_SellPrice->setText("+" + QString::number(sellPrice));
    const int daysInUse = std::max(1, DayCount(now, store.GetFirstLoginTime()));
    Text_LoginDay->setText(Config::G().Localize("21").replace("{0}", QString::number(daysInUse)));
    Text_AquariumCnt->setText(QString::number(store.GetAquariumCnt()));
    Text_AquariumCost->setText(Dollars(aquariumCost));
    Text_CreatureCnt->setText(QString::number(store.GetCreatureNum()));
    Text_CreatureCost->setText(Dollars(creatureCost));
    Text_EquipMentCnt->setText(QString::number(store.GetEquipMentCnt()));
    Text_EquipCost->setText(Dollars(equipCost));
    Text_DeadCnt->setText(QString::number(store.GetAllDeadCnt()));
    Text_DeadCost->setText(Dollars(store.GetAllDeadCost()));
    Text_AllCost->setText(Dollars(creatureCost + equipCost + aquariumCost - sellPrice));
    Text_MaintenanceDay->setText(QString::number(DayCount(now, store.GetNewestMaintenance())) +
                                 "D");
    Text_ResultData->setText(QString::number(DayCount(now, store.GetneNewestResult())) + "D");

    const bool chinese = store.GetNowLanguage() == enum_Language::CN;
    if (chinese && bShowPrivacty) {
        bShowPrivacty = false;
        UI_Base* consent = UI_MainMenu::instance
                               ? UI_MainMenu::instance->GetUI(enum_UI::UI_privacypolicy_cn)
                               : nullptr;
        if (consent) consent->OpenUI();
    }
    Obj_Logo_En->setVisible(!chinese);
    Obj_Logo_Cn->setVisible(chinese);
    // A button whose panel is not in the scene has nothing to open.
    settingsButton_->setVisible(UI_MainMenu::instance &&
                                UI_MainMenu::instance->GetUI(enum_UI::UI_Settings));
}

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
    ClearShowList();
    const int shown = std::min<int>(4, static_cast<int>(entries.size()));
    for (int i = 0; i < shown; ++i) {
        ConsumablesUI* row = GetFree();
        shell::SetSiblingIndex(row, i);
        row->_ChildData = entries[i]._Chid;
        row->OpenUI();
    }
    emptyHint_->setVisible(shown == 0);
}

void UI_MainUI::ClearShowList() { pool_.Clear(); }

ConsumablesUI* UI_MainUI::GetFree() { return pool_.GetFree(); }

void UI_MainUI::BtnSetting_Callback() {
    if (!UI_MainMenu::instance) return;
    if (UI_Base* settings = UI_MainMenu::instance->GetUI(enum_UI::UI_Settings)) settings->OpenUI();
}

void UI_MainUI::BtnConsume_Callback() {
    if (!UI_MainMenu::instance) return;
    if (UI_Base* list = UI_MainMenu::instance->GetUI(enum_UI::UI_Consumables)) list->OpenUI();
}

void UI_MainUI::BtnOk_CallBack() {
    CloseUI();
    // The line is written before quitting, so that a quit that ends the process at once
    // still leaves it in the log.
    platform::Log("BtnOk_CallBack quit");
    platform::Quit();
}

void UI_MainUI::BtnCancel_CallBack() {
    platform::Log("BtnCancel_CallBack quit");
    platform::Quit();
}
