#pragma once
// One row of a creature list: the shared item row (picture, name, variety, days since
// purchase, price, sale) with the type badge and the dead line. The stocking panel's creature
// row derives from it: it puts its own controls into Side() and fills them after RefreshUI.
#include <QLabel>
#include <array>
#include <memory>

#include "records/data_creature.h"
#include "screens/creatures/creature_partners.h"
#include "screens/kit/item_row.h"

class Creature_Child : public kit::ItemRow {
    Q_OBJECT
public:
    Q_INVOKABLE explicit Creature_Child(QWidget* parent = nullptr);
    creatures::Partners Partners;  // the panels it works with

    // The store's own record, not a copy.
    std::shared_ptr<Data_Creature> ChildData;
    QLabel* Text_DieDay = nullptr;
    QLabel* Text_Percent = nullptr;
    QWidget* DeadObj = nullptr;
    // One type badge per creature type, indexed by nType.
    std::array<QWidget*, 5> Obj_Icon{};

public slots:
    void RefreshUI() override;
    void BtnEdit_CallBack() override;
    void BtnInfo_CallBack() override;
};
