#pragma once
// An equipment row of the stocking panel: the item as the equipment list shows it, and whether
// it is in the tank being stocked, with the button that puts it in or takes it out.
#include <QWidget>

#include "screens/aquariums/stock_row.h"
#include "screens/equipment/equipment_child.h"

class UI_Aquarium_EquipmentChild : public aquariums::StockRow<Equipment_Child, 0> {
    Q_OBJECT
public:
    Q_INVOKABLE explicit UI_Aquarium_EquipmentChild(QWidget* parent = nullptr);
};
