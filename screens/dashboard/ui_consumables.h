#pragma once
// The consumables list, in the order the consumables were created, with the editor that adds,
// changes and deletes them.
#include <QWidget>

#include "screens/dashboard/consumable_child.h"
#include "shell/row_pool.h"
#include "shell/ui_base.h"

class UI_Consumables_add_edit;

class UI_Consumables : public UI_Base {
    Q_OBJECT
    Q_PROPERTY(int nShowIndex READ nShowIndex)
public:
    Q_INVOKABLE explicit UI_Consumables(QWidget* parent = nullptr);

    UI_Consumables_add_edit* _EditUI = nullptr;
    ConsumableChild* Obj_Pre = nullptr;

    int nShowIndex() const { return pool_.nShowIndex; }
    const QList<ConsumableChild*>& ShowList() const { return pool_.ShowList; }

public slots:
    void OpenUI() override;
    void RefreshUI();
    void ClearList();
    ConsumableChild* GetFree();
    void Btn_AddCallBack();
    void Btn_CloseCallBacl();

protected:
    // The editor belongs to the list: leaving the list (a menu section) closes it too.
    void hideEvent(QHideEvent* event) override;

private:
    void Build();

    shell::PositionalRowPool<ConsumableChild> pool_;
    QWidget* emptyHint_ = nullptr;
};
