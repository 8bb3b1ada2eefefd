#pragma once
// One row of a creature list: picture, name, variety, type badge, days since purchase and
// price, and the dead and sold lines. The stocking panel's creature row derives from it: it
// puts its own controls into Side() and fills them after RefreshUI.
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <memory>

#include "records/data_creature.h"
#include "shell/ui_base.h"

class Creature_Child : public UI_Base {
    Q_OBJECT
public:
    Q_INVOKABLE explicit Creature_Child(QWidget* parent = nullptr);

    // The store's own record, not a copy.
    std::shared_ptr<Data_Creature> ChildData;
    QLabel* Image_Icon = nullptr;
    QLabel* Text_Name = nullptr;
    QLabel* Text_Desc = nullptr;
    QLabel* Text_Day = nullptr;
    QLabel* Text_DieDay = nullptr;
    QLabel* Text_Percent = nullptr;
    QLabel* Text_sellPric = nullptr;
    QWidget* Obj_sell = nullptr;
    QLabel* Text_OwnDay = nullptr;
    QWidget* DeadObj = nullptr;
    // One type badge per creature type, indexed by nType.
    std::array<QWidget*, 5> Obj_Icon{};
    QPushButton* Btn_Edit = nullptr;
    QPushButton* Btn_Info = nullptr;

    // The column at the row's right edge that holds the edit and detail buttons.
    QBoxLayout* Side() const { return side_; }

public slots:
    void OpenUI() override;
    virtual void RefreshUI();
    void BtnEdit_CallBack();
    void BtnInfo_CallBack();

private:
    QBoxLayout* side_ = nullptr;
};
