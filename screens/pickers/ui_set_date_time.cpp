#include "screens/pickers/ui_set_date_time.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/clock.h"
#include "screens/pickers/screen_kit.h"

using pickers::Step;

UI_Set_Date_Time::UI_Set_Date_Time(QWidget* parent) : UI_Base(parent) {
    setObjectName("UI_Set_Date_Time");
    Build();
}

void UI_Set_Date_Time::Build() {
    QFrame* card = kit::MakePopup(this, "Panel");
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(18, 16, 18, 18);
    column->setSpacing(12);
    column->addWidget(kit::Caption(new MyText(card, "Text_Title", "801"), "title"));

    // The date on one line and the time on the next: an up arrow above each figure and a
    // down arrow below it. The hour and the minute step digit by digit.
    struct Column {
        const char* name;
        QLabel** label;
        void (UI_Set_Date_Time::*up)();
        void (UI_Set_Date_Time::*down)();
    };
    // gaps[i] stands between column i and i + 1; an empty one leaves the digits side by side.
    auto addColumns = [this, card, column](std::initializer_list<Column> columns,
                                           std::initializer_list<const char*> gaps) {
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(6);
        grid->setVerticalSpacing(2);
        int at = 0;
        for (const Column& c : columns) {
            const int index = static_cast<int>(&c - columns.begin());
            const char* gap = index > 0 ? gaps.begin()[index - 1] : "";
            if (*gap) {
                auto* sep = new QLabel(QString::fromLatin1(gap), card);
                sep->setProperty("role", "digitsep");
                grid->addWidget(sep, 1, at++, Qt::AlignCenter);
            }
            auto* up = kit::IconButton(card, QString("Btn_%1_Up").arg(c.name), "arrow_up", "arrow");
            auto* down =
                kit::IconButton(card, QString("Btn_%1_Down").arg(c.name), "arrow_down", "arrow");
            *c.label = kit::Value(card, QString("Text_%1").arg(c.name), "digit");
            (*c.label)->setAlignment(Qt::AlignCenter);
            connect(up, &QPushButton::clicked, this, c.up);
            connect(down, &QPushButton::clicked, this, c.down);
            grid->addWidget(up, 0, at, Qt::AlignHCenter);
            grid->addWidget(*c.label, 1, at, Qt::AlignHCenter);
            grid->addWidget(down, 2, at, Qt::AlignHCenter);
            ++at;
        }
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addLayout(grid);
        row->addStretch();
        column->addLayout(row);
    };
    addColumns({{"Year", &Text_Year, &UI_Set_Date_Time::BtnYear_Up_CallBack,
                 &UI_Set_Date_Time::BtnYear_Down_CallBack},
                {"Month", &Text_Month, &UI_Set_Date_Time::BtnMonth_Up_CallBack,
                 &UI_Set_Date_Time::BtnMonth_Down_CallBack},
                {"Day", &Text_Day, &UI_Set_Date_Time::BtnDay_Up_CallBack,
                 &UI_Set_Date_Time::BtnDay_Down_CallBack}},
               {"/", "/"});
    addColumns({{"Hour1", &Text_Hour1, &UI_Set_Date_Time::BtnHour1_Up_CallBack,
                 &UI_Set_Date_Time::BtnHour1_Down_CallBack},
                {"Hour2", &Text_Hour2, &UI_Set_Date_Time::BtnHour2_Up_CallBack,
                 &UI_Set_Date_Time::BtnHour2_Down_CallBack},
                {"Minute1", &Text_Minute1, &UI_Set_Date_Time::BtnMinute1_Up_CallBack,
                 &UI_Set_Date_Time::BtnMinute1_Down_CallBack},
                {"Minute2", &Text_Minute2, &UI_Set_Date_Time::BtnMinute2_Up_CallBack,
                 &UI_Set_Date_Time::BtnMinute2_Down_CallBack}},
               {"", ":", ""});

    invalidHint_ = kit::Caption(new MyText(card, "Text_Invalid", "802"), "warning");
    invalidHint_->hide();
    column->addWidget(invalidHint_);

    // Set closes the picker once it has delivered; a refused date keeps it open.
    auto* buttons = new QHBoxLayout;
    auto* close =
        kit::TextButton(card, "Btn_Close", new MyText(nullptr, "Text", "211"), "secondary");
    auto* now = kit::TextButton(card, "Btn_Now", new MyText(nullptr, "Text", "803"), "secondary");
    auto* set = kit::TextButton(card, "Btn_Set", new MyText(nullptr, "Text", "804"), "primary");
    connect(close, &QPushButton::clicked, this, [this] { CloseUI(); });
    connect(now, &QPushButton::clicked, this, [this] {
        BtnNow_CallBack();
        CloseUI();
    });
    connect(set, &QPushButton::clicked, this, [this] {
        if (!pickers::IsValid(fields_)) {
            invalidHint_->show();
            return;
        }
        BtnSet_CallBack();
        CloseUI();
    });
    buttons->addWidget(close);
    buttons->addWidget(now);
    buttons->addWidget(set);
    column->addLayout(buttons);
}

void UI_Set_Date_Time::SetOrignalDate(qint64 Ticket) {
    SetOrignalDate(pickers::FieldsFromTicks(Ticket));
}

void UI_Set_Date_Time::SetOrignalDate(const pickers::DateTimeFields& In) { fields_ = In; }

void UI_Set_Date_Time::OpenUI() {
    UI_Base::OpenUI();
    invalidHint_->hide();
    RefreshUI();
}

void UI_Set_Date_Time::RefreshUI() {
    RefreshYear();
    RefreshMonth();
    RefreshDay();
    RefreshHour();
    RefreshMinute();
}

namespace {
QString TwoDigits(int n) { return n < 10 ? "0" + QString::number(n) : QString::number(n); }
}  // namespace

void UI_Set_Date_Time::RefreshYear() { Text_Year->setText(QString::number(fields_.nYear)); }
void UI_Set_Date_Time::RefreshMonth() { Text_Month->setText(TwoDigits(fields_.nMonth)); }
void UI_Set_Date_Time::RefreshDay() { Text_Day->setText(TwoDigits(fields_.nDay)); }

void UI_Set_Date_Time::RefreshHour() {
    Text_Hour1->setText(QString::number(fields_.nHour / 10));
    Text_Hour2->setText(QString::number(fields_.nHour % 10));
}

void UI_Set_Date_Time::RefreshMinute() {
    Text_Minute1->setText(QString::number(fields_.nMinute / 10));
    Text_Minute2->setText(QString::number(fields_.nMinute % 10));
}

void UI_Set_Date_Time::Step(pickers::Step step, void (UI_Set_Date_Time::*refresh)()) {
    fields_ = pickers::ApplyStep(fields_, step);
    // The notice of a refused day goes once the fields form a date again.
    if (pickers::IsValid(fields_)) invalidHint_->hide();
    (this->*refresh)();
}

void UI_Set_Date_Time::BtnYear_Up_CallBack() { Step(Step::YearUp, &UI_Set_Date_Time::RefreshYear); }
void UI_Set_Date_Time::BtnYear_Down_CallBack() {
    Step(Step::YearDown, &UI_Set_Date_Time::RefreshYear);
}
void UI_Set_Date_Time::BtnMonth_Up_CallBack() {
    Step(Step::MonthUp, &UI_Set_Date_Time::RefreshMonth);
}
void UI_Set_Date_Time::BtnMonth_Down_CallBack() {
    Step(Step::MonthDown, &UI_Set_Date_Time::RefreshMonth);
}
void UI_Set_Date_Time::BtnDay_Up_CallBack() { Step(Step::DayUp, &UI_Set_Date_Time::RefreshDay); }
void UI_Set_Date_Time::BtnDay_Down_CallBack() {
    Step(Step::DayDown, &UI_Set_Date_Time::RefreshDay);
}
void UI_Set_Date_Time::BtnHour1_Up_CallBack() {
    Step(Step::Hour1Up, &UI_Set_Date_Time::RefreshHour);
}
void UI_Set_Date_Time::BtnHour1_Down_CallBack() {
    Step(Step::Hour1Down, &UI_Set_Date_Time::RefreshHour);
}
void UI_Set_Date_Time::BtnHour2_Up_CallBack() {
    Step(Step::Hour2Up, &UI_Set_Date_Time::RefreshHour);
}
void UI_Set_Date_Time::BtnHour2_Down_CallBack() {
    Step(Step::Hour2Down, &UI_Set_Date_Time::RefreshHour);
}
void UI_Set_Date_Time::BtnMinute1_Up_CallBack() {
    Step(Step::Minute1Up, &UI_Set_Date_Time::RefreshMinute);
}
void UI_Set_Date_Time::BtnMinute1_Down_CallBack() {
    Step(Step::Minute1Down, &UI_Set_Date_Time::RefreshMinute);
}
void UI_Set_Date_Time::BtnMinute2_Up_CallBack() {
    Step(Step::Minute2Up, &UI_Set_Date_Time::RefreshMinute);
}
void UI_Set_Date_Time::BtnMinute2_Down_CallBack() {
    Step(Step::Minute2Down, &UI_Set_Date_Time::RefreshMinute);
}

void UI_Set_Date_Time::BtnSet_CallBack() {
    // A day beyond the month's length (after stepping year or month) is refused: nothing is
    // delivered and the callback stays registered.
    if (!pickers::IsValid(fields_)) return;
    Deliver(pickers::TicksFromFields(fields_));
}

void UI_Set_Date_Time::BtnNow_CallBack() { Deliver(platform::CurrentClock().LocalNow()); }

void UI_Set_Date_Time::Deliver(qint64 ticks) {
    // The callback is taken out before it runs, so a receiver that reopens the picker can
    // register a new one.
    auto callback = std::move(CallBack);
    CallBack = nullptr;
    if (CtrUI) CtrUI->SetDate(ticks);
    if (callback) callback(ticks);
}
