/*
 * Refreshes a stocking row through the shared StockRow, then picks the creature's icon by its
 * nType when the row has a creature.
 */
#include "screens/aquariums/ui_aquarium_creature_child.h"

#include "screens/kit/widgets.h"

UI_Aquarium_CreatureChild::UI_Aquarium_CreatureChild(QWidget* parent) : StockRow(parent) {
    setObjectName(QStringLiteral("UI_Aquarium_CreatureChild"));
}

void UI_Aquarium_CreatureChild::RefreshUI() {
    StockRow::RefreshUI();
    if (ChildData) kit::ShowOnly(Obj_Icon, ChildData->nType);
}
