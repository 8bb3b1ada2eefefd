#pragma once
// An equipment row of the stocking panel: the item as the equipment list shows it, and whether
// it is in the tank being stocked, with the button that puts it in or takes it out.
#include <QWidget>
#include <memory>

#include "records/data_aquarium.h"
#include "screens/aquariums/stock_toggle.h"
#include "screens/equipment/equipment_child.h"

class UI_Aquarium_EquipmentChild : public Equipment_Child {
    Q_OBJECT
public:
    Q_INVOKABLE explicit UI_Aquarium_EquipmentChild(QWidget* parent = nullptr);

    std::shared_ptr<Data_Aquarium> AquariumData;
    bool bShow = true;
    QWidget* Obj_Show = nullptr;
    QWidget* Obj_Hide = nullptr;

public slots:
    void OpenUI() override;
    void RefreshUI() override;
    void BtnShow_CallBack();
    void BtnHide_CallBack();

private:
    aquariums::StockToggle toggle_;
};
