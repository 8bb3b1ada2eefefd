#pragma once
// A creature row of the stocking panel: the creature as the livestock list shows it, and
// whether it is in the tank being stocked, with the button that puts it in or takes it out.
#include <QWidget>

#include "screens/aquariums/stock_row.h"
#include "screens/creatures/creature_child.h"

class UI_Aquarium_CreatureChild : public aquariums::StockRow<Creature_Child, 1> {
    Q_OBJECT
public:
    Q_INVOKABLE explicit UI_Aquarium_CreatureChild(QWidget* parent = nullptr);

public slots:
    void RefreshUI() override;
};
