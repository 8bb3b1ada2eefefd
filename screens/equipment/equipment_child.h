#pragma once
// One row of an equipment list: the shared item row with the brand under the name. The
// stocking panel's equipment row derives from it: it puts its own controls into Side() and
// fills them after RefreshUI.
#include <QLabel>
#include <memory>

#include "records/data_equipment.h"
#include "screens/equipment/equipment_partners.h"
#include "screens/kit/item_row.h"

class Equipment_Child : public kit::ItemRow {
    Q_OBJECT
public:
    Q_INVOKABLE explicit Equipment_Child(QWidget* parent = nullptr);
    equipment::Partners Partners;  // the panels it works with

    // The store's own record, not a copy.
    std::shared_ptr<Data_Equipment> ChildData;
    QLabel* Text_PercentText = nullptr;

public slots:
    void RefreshUI() override;
    void BtnEdit_CallBack() override;
    void BtnInfo_CallBack() override;
};
