#pragma once
// The in-tank state of a stocking row: "In this tank" with the button that takes the item out,
// or the button that puts it in, and the putting in and taking out. The creature and equipment
// rows of the stocking panel share it.
#include <QBoxLayout>
#include <QPushButton>
#include <QWidget>

#include "records/data_aquarium.h"
#include "screens/kit/item_row.h"
#include "store/data_center.h"

namespace aquariums {

struct StockToggle {
    QWidget* shown = nullptr;  // in the tank: the mark and the take-out button
    QPushButton* takeOut = nullptr;
    QWidget* hidden = nullptr;  // not in the tank: the put-in button
    QPushButton* putIn = nullptr;
};

// Makes both states in the side column of a catalogue row, in place of its edit and detail
// buttons (editing and details are the catalogue screen's); the row names and wires them.
StockToggle MakeStockToggle(kit::ItemRow* row);

// Shows the state of an item in the tank (inTank) or not.
void ShowStockState(const StockToggle& toggle, bool inTank);

// Puts item into tank as a placement of kind (1 creature, 0 equipment), or takes it out, and
// writes the save record at once; returns whether the item is in the tank now.
template <class Item>
bool Stock(Data_Aquarium& tank, const Item& item, int kind, bool in) {
    if (in) {
        tank.AddNode(item.nID, item.CreateTime, kind, item.nType, item.nPrice);
    } else {
        tank.DelNode(item.nID, kind);
    }
    Data_Center::Instance().SaveChanged(tank);
    return in;
}

}  // namespace aquariums
