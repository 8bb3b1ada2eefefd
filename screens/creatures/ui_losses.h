#pragma once
// Every dead creature, newest death first, with its tank, its price and how many readings of
// that tank lay outside their band in the 14 days before its death. Opened from the
// dashboard's loss figure; a row opens the creature's detail panel.
#include <memory>
#include <vector>

#include "screens/creatures/loss_child.h"
#include "screens/kit/row_list.h"
#include "shell/enum_ui.h"
#include "shell/ui_base.h"

class UI_Losses : public UI_Base {
    Q_OBJECT
public:
    static constexpr enum_UI kId = enum_UI::UI_Losses;
    Q_INVOKABLE explicit UI_Losses(QWidget* parent = nullptr);

    Loss_Child* ChildPre = nullptr;

    kit::RowList<Loss_Child>& List() { return list_; }

public slots:
    void OpenUI() override;
    void CloseUI() override;
    void RefreshUI();
    void BtnClose_CallBack();
    // Opens the livestock screen's detail panel of creature (the rows' partner).
    void OpenCreature(const std::shared_ptr<Data_Creature>& creature);

private:
    void Build();

    kit::RowList<Loss_Child> list_;
    std::vector<losses::LossRow> rows_;  // the rows' losses, in row order
};
