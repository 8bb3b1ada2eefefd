/*
 * Gives the equipment row its object name; its behaviour comes from StockRow.
 */
#include "screens/aquariums/ui_aquarium_equipment_child.h"

UI_Aquarium_EquipmentChild::UI_Aquarium_EquipmentChild(QWidget* parent) : StockRow(parent) {
    setObjectName(QStringLiteral("UI_Aquarium_EquipmentChild"));
}
