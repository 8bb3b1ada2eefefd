#pragma once
// One row of the losses view: the dead creature's name and death date, the tank it stood in
// (empty when none), its price, and how many readings of that tank lay outside their band in
// the 14 days before. Pressing the row opens the creature's detail panel.
#include <QLabel>
#include <functional>
#include <memory>

#include "shell/ui_base.h"
#include "store/losses.h"

class Loss_Child : public UI_Base {
    Q_OBJECT
public:
    Q_INVOKABLE explicit Loss_Child(QWidget* parent = nullptr);

    losses::LossRow ChildData;
    // What pressing the row does with its creature: its screen opens the detail panel. The
    // rows the pool makes take the template's.
    std::function<void(const std::shared_ptr<Data_Creature>&)> Partners;
    QLabel* Text_Name = nullptr;
    QLabel* Text_Date = nullptr;
    QLabel* Text_Tank = nullptr;
    QLabel* Text_Price = nullptr;
    QLabel* Text_Out = nullptr;

public slots:
    void OpenUI() override;
    void RefreshUI();
    void BtnInfo_CallBack();

private:
    QWidget* out_ = nullptr;
};
