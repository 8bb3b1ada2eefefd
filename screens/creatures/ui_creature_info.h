#pragma once
// A creature in full: its picture, type, age or days until death, every field, its sale, and
// its dated notes newest first. One instance belongs to the livestock screen, another to the
// tank screen; bShowInAquarium routes note editing to the note editor of the same screen.
#include <QLabel>
#include <QPushButton>
#include <array>
#include <memory>
#include <vector>

#include "records/data_creature.h"
#include "screens/creatures/creature_info_child.h"
#include "screens/kit/list_area.h"
#include "screens/kit/row_list.h"
#include "shell/ui_base.h"

class UI_Creature_info : public UI_Base {
    Q_OBJECT
    Q_PROPERTY(bool bShowInAquarium MEMBER bShowInAquarium)
public:
    Q_INVOKABLE explicit UI_Creature_info(QWidget* parent = nullptr);

    // Shows creature; inAquarium for the tank screen's instance.
    void Open(std::shared_ptr<Data_Creature> creature, bool inAquarium);

    std::shared_ptr<Data_Creature> ChildData;
    std::array<QWidget*, 5> Obj_Icon{};
    QWidget* DeadObj = nullptr;
    QPushButton* AddObj = nullptr;
    bool bShowInAquarium = false;
    QLabel* Text_Day = nullptr;
    QLabel* Text_DieDay = nullptr;
    QLabel* Text_Create = nullptr;
    QLabel* Image_Icon = nullptr;
    QLabel* Text_Title = nullptr;
    QLabel* Text_Name_Val = nullptr;
    QLabel* Text_Type_Val = nullptr;
    QLabel* Text_Variety_Val = nullptr;
    QLabel* Text_Size_Val = nullptr;
    QLabel* Text_Acquired_Val = nullptr;
    QLabel* Text_Price_Val = nullptr;
    QLabel* Text_Notes_Val = nullptr;
    QLabel* Text_SellPrice = nullptr;
    QWidget* Obj_Sell = nullptr;
    QLabel* Text_OwnDay = nullptr;
    Creature_Info_Child* ChildPre = nullptr;

    kit::RowList<Creature_Info_Child>& List() { return list_; }

public slots:
    void OpenUI() override;
    void CloseUI() override;
    // The type badge and the note rows.
    void RefreshUI();
    void ClearList();
    void Btn_AddNote_CallBack();

private:
    void Build();

    QWidget* aliveLine_ = nullptr;
    QWidget* deadLine_ = nullptr;
    std::array<QWidget*, 5> tones_{};
    kit::RowList<Creature_Info_Child> list_;
    NoteList notes_;
};
