#pragma once
// A creature in full: its picture, type, age or days until death, every field, its sale, and
// its dated notes newest first. One instance belongs to the livestock screen, another to the
// tank screen; bShowInAquarium routes note editing to the note editor of the same screen.
#include <QLabel>
#include <array>
#include <memory>
#include <optional>

#include "records/data_creature.h"
#include "screens/creatures/creature_info_child.h"
#include "screens/creatures/creature_partners.h"
#include "screens/creatures/loss_reading_row.h"
#include "screens/kit/detail_panel.h"

class UI_Creature_info : public kit::DetailPanel {
    Q_OBJECT
public:
    Q_INVOKABLE explicit UI_Creature_info(QWidget* parent = nullptr);
    creatures::Partners Partners;  // the panels it works with
    // Takes its partners, and becomes the detail panel that their note editor refreshes.
    void Join(const creatures::Partners& partners);

    // Shows creature; inAquarium for the tank screen's instance.
    void Open(std::shared_ptr<Data_Creature> creature, bool inAquarium);

    std::shared_ptr<Data_Creature> ChildData;
    std::array<QWidget*, 5> Obj_Icon{};
    QWidget* DeadObj = nullptr;
    QLabel* Text_Day = nullptr;
    QLabel* Text_DieDay = nullptr;
    QLabel* Text_Create = nullptr;
    QLabel* Text_Name_Val = nullptr;
    QLabel* Text_Type_Val = nullptr;
    QLabel* Text_Variety_Val = nullptr;
    QLabel* Text_Size_Val = nullptr;
    QLabel* Text_Acquired_Val = nullptr;
    QLabel* Text_Price_Val = nullptr;
    QLabel* Text_Notes_Val = nullptr;
    // The water of the creature's tank in the days before its death (dead creatures).
    QWidget* Obj_Loss = nullptr;
    QLabel* Text_Died = nullptr;
    QWidget* Text_NoLoss = nullptr;

public slots:
    void OpenUI() override;
    // The type badge and the note rows.
    void RefreshUI();
    void Btn_AddNote_CallBack() override;

private:
    void ShowLoss(const Data_Creature& c);

    std::optional<LossReadings> lossRows_;
    QWidget* aliveLine_ = nullptr;
    QWidget* deadLine_ = nullptr;
};
