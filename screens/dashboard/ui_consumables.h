#pragma once
// The consumables list, in the order the consumables were created, with the editor that adds,
// changes and deletes them.
#include <QWidget>
#include <memory>
#include <vector>

#include "screens/dashboard/consumable_child.h"
#include "screens/kit/row_list.h"
#include "screens/kit/undo_line.h"
#include "shell/enum_ui.h"
#include "shell/ui_base.h"

class UI_Consumables_add_edit;

class UI_Consumables : public UI_Base {
    Q_OBJECT
public:
    static constexpr enum_UI kId = enum_UI::UI_Consumables;
    Q_INVOKABLE explicit UI_Consumables(QWidget* parent = nullptr);

    UI_Consumables_add_edit* _EditUI = nullptr;
    ConsumableChild* Obj_Pre = nullptr;
    kit::UndoLine* Obj_Undo = nullptr;  // after a row's Done

    int nShowIndex() const { return list_.pool.nShowIndex; }
    // The rows made so far (the widgets of the rows in view and those parked).
    const QList<ConsumableChild*>& ShowList() const { return list_.pool.ShowList; }
    kit::RowList<ConsumableChild, kit::Positional>& List() { return list_; }

public slots:
    void OpenUI() override;
    void RefreshUI();
    void ClearList();
    ConsumableChild* GetFree();
    void Btn_AddCallBack();
    void Btn_CloseCallBacl();
    // Puts back the consumable of the last Done.
    void BtnUndo_CallBack();

protected:
    // The editor belongs to the list: leaving the list (a menu section) closes it too.
    void hideEvent(QHideEvent* event) override;

private:
    void Build();

    kit::RowList<ConsumableChild, kit::Positional> list_;
    std::vector<std::shared_ptr<Data_Consumables>> records_;
};
