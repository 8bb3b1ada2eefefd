/*
 * Shows a date and time as seven figures and delivers the chosen moment to a receiver. Pick sets
 * the receiver and the start, then opens the panel. An arrow press or a wheel turn runs a button
 * slot, which calls Step to replace fields_ and redraw the field concerned. The labels are written
 * from fields_ and never read back. Set checks fields_ and converts it to ticks, Now takes the
 * clock instead, and both end in Deliver.
 */
#include "screens/pickers/ui_set_date_time.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "core/clock.h"
#include "engine/bind.h"
#include "screens/kit/metrics.h"
#include "screens/kit/widgets.h"
#include "shell/navigation.h"

using pickers::Step;
using namespace kit::metrics;

namespace {

// A digit turned by the mouse wheel: up steps it up, down steps it down.
class WheelSteps : public QObject {
public:
    // The parent is the watched label, so the filter is deleted together with it.
    WheelSteps(QObject* parent, std::function<void()> up, std::function<void()> down)
        : QObject(parent), up_(std::move(up)), down_(std::move(down)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return QObject::eventFilter(watched, event);
        // Only the sign counts, so a delta of 120 and one of 15 both make a single step. A purely
        // sideways turn has 0 here and steps nothing.
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (delta > 0) up_();
        if (delta < 0) down_();
        // The wheel event is used up even without a step, so it does not travel on to the widgets
        // behind the digit.
        return true;
    }

private:
    std::function<void()> up_;
    std::function<void()> down_;
};

// An arrow that keeps stepping while it is held.
QPushButton* Arrow(QWidget* parent, const QString& picture) {
    QPushButton* arrow = kit::IconButton(parent, picture, "arrow");
    // While held, the button emits its click again and again, first after 400 ms and then every 90
    // ms, about 11 steps a second.
    arrow->setAutoRepeat(true);
    arrow->setAutoRepeatDelay(400);
    arrow->setAutoRepeatInterval(90);
    return arrow;
}

// Pads to two places: 7 gives "07", 12 gives "12".
QString TwoDigits(int n) { return n < 10 ? "0" + QString::number(n) : QString::number(n); }

}  // namespace

UI_Set_Date_Time::UI_Set_Date_Time(QWidget* parent) : UI_Base(parent) {
    setObjectName(NameOf(kId));
    Build();
}

bool UI_Set_Date_Time::Pick(UI_Base* receiver, qint64 start) {
    auto* picker = shell::Panel<UI_Set_Date_Time>();
    if (!picker) return false;
    picker->CtrUI = receiver;
    // A callback left by an earlier pick that was cancelled must not run for this receiver.
    picker->CallBack = nullptr;
    picker->SetOrignalDate(start);
    picker->OpenUI();
    return true;
}

bool UI_Set_Date_Time::Pick(std::function<void(qint64)> callback, qint64 start) {
    auto* picker = shell::Panel<UI_Set_Date_Time>();
    if (!picker) return false;
    // Drops an earlier caller panel, so the choice goes to the callback alone.
    picker->CtrUI = nullptr;
    picker->CallBack = nullptr;
    picker->CallBack = std::move(callback);
    // The start has to be stored before OpenUI, which draws the figures from it.
    picker->SetOrignalDate(start);
    picker->OpenUI();
    return true;
}

void UI_Set_Date_Time::Build() {
    QFrame* card = kit::MakePopup(this, "Panel");
    QVBoxLayout* column = kit::Column(card, kPopupPadding, kGap);
    column->addWidget(kit::Caption(card, txt::ChooseADateAnd_801, "title"));

    // The date on one line and the time on the next: an up arrow above each figure and a
    // down arrow below it. The hour and the minute step digit by digit.
    struct Digit {
        const char* name;
        // The address of the label member, so that addDigits can fill in Text_Year and its
        // fellows.
        QLabel** label;
        void (UI_Set_Date_Time::*up)();
        void (UI_Set_Date_Time::*down)();
    };
    // gaps[i] stands between digit i and i + 1; an empty one leaves them side by side.
    auto addDigits = [this, card, column](std::initializer_list<Digit> digits,
                                          std::initializer_list<const char*> gaps) {
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(kFieldGap);
        grid->setVerticalSpacing(kTightGap / 2);
        // Counts grid columns, separators included, while index counts digits: year, month and day
        // land in columns 0, 2 and 4, the slashes in 1 and 3.
        int at = 0;
        for (const Digit& d : digits) {
            // The list's elements lie side by side in memory, so the distance from the first is
            // the position.
            const int index = static_cast<int>(&d - digits.begin());
            const char* gap = index > 0 ? gaps.begin()[index - 1] : "";
            if (*gap) {
                QLabel* sep = kit::Value(card, "digitsep");
                sep->setText(QString::fromLatin1(gap));
                grid->addWidget(sep, 1, at++, Qt::AlignCenter);
            }
            QPushButton* up =
                engine::Bind(this, QString("Btn_%1_Up").arg(d.name), Arrow(card, "arrow_up"));
            QPushButton* down =
                engine::Bind(this, QString("Btn_%1_Down").arg(d.name), Arrow(card, "arrow_down"));
            *d.label =
                engine::Bind(this, QString("Text_%1").arg(d.name), kit::Value(card, "digit"));
            (*d.label)->setAlignment(Qt::AlignCenter);
            // Copied out of d because the list of digits ends with the addDigits call, while the
            // lambdas below live on with the widgets.
            const auto stepUp = d.up;
            const auto stepDown = d.down;
            engine::Wire(this, up, QString("Btn%1_Up_CallBack").arg(d.name),
                         [this, stepUp] { (this->*stepUp)(); });
            engine::Wire(this, down, QString("Btn%1_Down_CallBack").arg(d.name),
                         [this, stepDown] { (this->*stepDown)(); });
            (*d.label)->installEventFilter(new WheelSteps(
                *d.label, [this, stepUp] { (this->*stepUp)(); },
                [this, stepDown] { (this->*stepDown)(); }));
            grid->addWidget(up, 0, at, Qt::AlignHCenter);
            grid->addWidget(*d.label, 1, at, Qt::AlignHCenter);
            grid->addWidget(down, 2, at, Qt::AlignHCenter);
            ++at;
        }
        auto* row = kit::Row(0);
        row->addStretch();
        row->addLayout(grid);
        row->addStretch();
        column->addLayout(row);
    };
    addDigits({{"Year", &Text_Year, &UI_Set_Date_Time::BtnYear_Up_CallBack,
                &UI_Set_Date_Time::BtnYear_Down_CallBack},
               {"Month", &Text_Month, &UI_Set_Date_Time::BtnMonth_Up_CallBack,
                &UI_Set_Date_Time::BtnMonth_Down_CallBack},
               {"Day", &Text_Day, &UI_Set_Date_Time::BtnDay_Up_CallBack,
                &UI_Set_Date_Time::BtnDay_Down_CallBack}},
              {"/", "/"});
    // Empty gaps use no column: the hour digits stand in 0 and 1, the colon in 2, the minute
    // digits in 3 and 4.
    addDigits({{"Hour1", &Text_Hour1, &UI_Set_Date_Time::BtnHour1_Up_CallBack,
                &UI_Set_Date_Time::BtnHour1_Down_CallBack},
               {"Hour2", &Text_Hour2, &UI_Set_Date_Time::BtnHour2_Up_CallBack,
                &UI_Set_Date_Time::BtnHour2_Down_CallBack},
               {"Minute1", &Text_Minute1, &UI_Set_Date_Time::BtnMinute1_Up_CallBack,
                &UI_Set_Date_Time::BtnMinute1_Down_CallBack},
               {"Minute2", &Text_Minute2, &UI_Set_Date_Time::BtnMinute2_Up_CallBack,
                &UI_Set_Date_Time::BtnMinute2_Down_CallBack}},
              {"", ":", ""});

    // The notice of a refused day keeps its place while hidden, so nothing moves when it
    // comes and goes.
    invalidHint_ = REEF_NAMED(Text_Invalid, kit::Caption(card, txt::ThisMonthHasNo_802, "warning"));
    QSizePolicy keep = invalidHint_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    invalidHint_->setSizePolicy(keep);
    invalidHint_->hide();
    column->addWidget(invalidHint_);

    // Set and Now close the picker once they delivered; a refused date keeps it open.
    auto* buttons = kit::Row(kInlineGap);
    auto* close = REEF_NAMED(Btn_Close, kit::TextButton(card, txt::Cancel_211, "secondary"));
    auto* now = REEF_NAMED(Btn_Now, kit::TextButton(card, txt::Now_803, "secondary"));
    auto* set = REEF_NAMED(Btn_Set, kit::TextButton(card, txt::Set_804, "primary"));
    // Cancel does not pass through Deliver, so CtrUI and CallBack keep their values until the next
    // Pick replaces them.
    REEF_CLICK(close, CloseUI);
    REEF_CLICK_CLOSE(now, BtnNow_CallBack);
    REEF_CLICK_CLOSE(set, BtnSet_CallBack);
    buttons->addWidget(close);
    buttons->addWidget(now);
    buttons->addWidget(set);
    column->addLayout(buttons);
}

// The seconds are lost here: a start of 14:35:50 that is set unchanged is delivered as 14:35:00.
void UI_Set_Date_Time::SetOrignalDate(qint64 Ticket) {
    SetOrignalDate(pickers::FieldsFromTicks(Ticket));
}

// Stores the fields without checking or redrawing them; if the picker is already open, RefreshUI
// must follow.
void UI_Set_Date_Time::SetOrignalDate(const pickers::DateTimeFields& In) { fields_ = In; }

void UI_Set_Date_Time::OpenUI() {
    UI_Base::OpenUI();
    // Puts the picker above its sibling panels.
    raise();
    // A refused date from the previous opening may have left the notice showing.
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

void UI_Set_Date_Time::RefreshYear() { Text_Year->setText(QString::number(fields_.nYear)); }
void UI_Set_Date_Time::RefreshMonth() { Text_Month->setText(TwoDigits(fields_.nMonth)); }
void UI_Set_Date_Time::RefreshDay() { Text_Day->setText(TwoDigits(fields_.nDay)); }

void UI_Set_Date_Time::RefreshHour() {
    // Hour 17 shows as "1" and "7", hour 5 as "0" and "5".
    Text_Hour1->setText(QString::number(fields_.nHour / 10));
    Text_Hour2->setText(QString::number(fields_.nHour % 10));
}

void UI_Set_Date_Time::RefreshMinute() {
    Text_Minute1->setText(QString::number(fields_.nMinute / 10));
    Text_Minute2->setText(QString::number(fields_.nMinute % 10));
}

// Runs one step and then the given refresh, which redraws a single field. A step that also changed
// another field would need RefreshUI here, or that field's label would go stale.
void UI_Set_Date_Time::Step(pickers::Step step, void (UI_Set_Date_Time::*refresh)()) {
    fields_ = pickers::ApplyStep(fields_, step);
    // The notice of a refused day goes once the fields form a date again.
    if (pickers::IsValid(fields_)) invalidHint_->hide();
    (this->*refresh)();
}

// A name before :: is looked up among types and namespaces only, so Step::YearUp finds the enum
// although the member function Step is called on the same line.
void UI_Set_Date_Time::BtnYear_Up_CallBack() { Step(Step::YearUp, &UI_Set_Date_Time::RefreshYear); }
void UI_Set_Date_Time::BtnYear_Down_CallBack() {
    Step(Step::YearDown, &UI_Set_Date_Time::RefreshYear);
}
// From 31 January this gives month 2 with day 31. The day label is still right, but the fields
// form no date until the day or the month is stepped again.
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
// Both hour digits are cut from one number, so a step of either redraws the pair; the minute
// digits work the same way.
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

// Refusing leaves fields_ untouched, so 31 April can be mended by one step of the day, which also
// hides the notice.
bool UI_Set_Date_Time::BtnSet_CallBack() {
    // A day beyond the month's length (after stepping year or month) is refused: nothing is
    // delivered and the callback stays registered.
    if (!pickers::IsValid(fields_)) {
        invalidHint_->show();
        return false;
    }
    // TicksFromFields requires valid fields, so this must stay behind the check above.
    Deliver(pickers::TicksFromFields(fields_));
    return true;
}

// Passes the clock's reading on as it is, without fields_; an impossible date on display does not
// matter, and nothing is cut to the minute here.
void UI_Set_Date_Time::BtnNow_CallBack() { Deliver(core::CurrentClock().LocalNow()); }

void UI_Set_Date_Time::Deliver(qint64 ticks) {
    // The callback is taken out before it runs, so a receiver that reopens the picker can
    // register a new one.
    auto callback = std::move(CallBack);
    // A moved-from std::function may still hold something, so it is emptied explicitly to keep the
    // callback one-shot.
    CallBack = nullptr;
    // The QPointer turns null when the receiver is deleted, and the choice is then dropped. Unlike
    // CallBack, CtrUI stays set after delivery.
    if (CtrUI) CtrUI->SetDate(ticks);
    if (callback) callback(ticks);
}
