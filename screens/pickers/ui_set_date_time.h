#pragma once
// The shared date-time picker: five numbers stepped by arrow buttons, delivered by Set or Now
// to the caller panel's SetDate hook or to a one-shot callback.
#include <QLabel>
#include <QPointer>
#include <functional>

#include "screens/pickers/date_time_steps.h"
#include "shell/enum_ui.h"
#include "shell/ui_base.h"

class UI_Set_Date_Time : public UI_Base {
    Q_OBJECT
public:
    static constexpr enum_UI kId = enum_UI::UI_Set_Date_Time;
    explicit UI_Set_Date_Time(QWidget* parent = nullptr);

    // Opens the picker of the registry at start, for the receiver's SetDate (caller-panel
    // mode) or for a one-shot callback (callback mode); false when there is no picker.
    static bool Pick(UI_Base* receiver, qint64 start);
    static bool Pick(std::function<void(qint64)> callback, qint64 start);

    // The caller panel that receives the chosen date through SetDate; may be empty.
    QPointer<UI_Base> CtrUI;
    // The second kind of receiver, cleared by every Set or Now; may be empty.
    std::function<void(qint64)> CallBack;

    void SetOrignalDate(qint64 Ticket);
    void SetOrignalDate(const pickers::DateTimeFields& In);
    const pickers::DateTimeFields& Fields() const { return fields_; }

    QLabel* Text_Year = nullptr;
    QLabel* Text_Month = nullptr;
    QLabel* Text_Day = nullptr;
    QLabel* Text_Hour1 = nullptr;
    QLabel* Text_Hour2 = nullptr;
    QLabel* Text_Minute1 = nullptr;
    QLabel* Text_Minute2 = nullptr;

public slots:
    void OpenUI() override;
    void RefreshUI();
    void RefreshYear();
    void RefreshMonth();
    void RefreshDay();
    void RefreshHour();
    void RefreshMinute();

    void BtnYear_Up_CallBack();
    void BtnYear_Down_CallBack();
    void BtnMonth_Up_CallBack();
    void BtnMonth_Down_CallBack();
    void BtnDay_Up_CallBack();
    void BtnDay_Down_CallBack();
    void BtnHour1_Up_CallBack();
    void BtnHour1_Down_CallBack();
    void BtnHour2_Up_CallBack();
    void BtnHour2_Down_CallBack();
    void BtnMinute1_Up_CallBack();
    void BtnMinute1_Down_CallBack();
    void BtnMinute2_Up_CallBack();
    void BtnMinute2_Down_CallBack();

    // False, with the notice of the refused day shown, when the fields form no date.
    bool BtnSet_CallBack();
    void BtnNow_CallBack();

private:
    void Build();
    void Step(pickers::Step step, void (UI_Set_Date_Time::*refresh)());
    void Deliver(qint64 ticks);

    pickers::DateTimeFields fields_;
    QLabel* invalidHint_ = nullptr;
};
