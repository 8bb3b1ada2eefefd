#pragma once
// A row of the stocking panel made from a catalogue row (a creature's, an equipment item's):
// the item as its list shows it, with the in-tank state in place of the edit and detail
// buttons, and the putting in and taking out. Kind is the placement's kind (1 creature,
// 0 equipment). The creature and equipment rows are this one template.
#include <QVariant>
#include <QWidget>
#include <memory>

#include "engine/bind.h"
#include "records/data_aquarium.h"
#include "screens/aquariums/stock_toggle.h"

namespace aquariums {

template <class Row, int Kind>
class StockRow : public Row {
public:
    explicit StockRow(QWidget* parent) : Row(parent) {
        this->BindValue(QStringLiteral("bShow"), [this] { return QVariant(bShow); });
        toggle_ = MakeStockToggle(this);
        Obj_Show = engine::Bind(this, "Obj_Show", toggle_.shown);
        Obj_Hide = engine::Bind(this, "Obj_Hide", toggle_.hidden);
        engine::Wire(this, engine::Bind(this, "Btn_Show", toggle_.takeOut),
                     QStringLiteral("BtnShow_CallBack"), [this] { BtnShow_CallBack(); });
        engine::Wire(this, engine::Bind(this, "Btn_Hide", toggle_.putIn),
                     QStringLiteral("BtnHide_CallBack"), [this] { BtnHide_CallBack(); });
    }

    std::shared_ptr<Data_Aquarium> AquariumData;
    bool bShow = true;  // the item is in the tank
    QWidget* Obj_Show = nullptr;
    QWidget* Obj_Hide = nullptr;

    void OpenUI() override {
        UI_Base::OpenUI();
        this->RefreshUI();
    }
    void RefreshUI() override {
        Row::RefreshUI();
        ShowStockState(toggle_, bShow);
    }
    // Puts the item in the tank, or takes it out; the save record is written at once.
    void BtnHide_CallBack() { Put(true); }
    void BtnShow_CallBack() { Put(false); }

private:
    void Put(bool in) {
        if (!AquariumData || !this->ChildData) return;
        bShow = Stock(*AquariumData, *this->ChildData, Kind, in);
        ShowStockState(toggle_, bShow);
    }

    StockToggle toggle_;
};

}  // namespace aquariums
