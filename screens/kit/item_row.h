#pragma once
// A row of a creature or equipment list: the record's picture, its name and the line under it,
// the days since purchase, the price, the sale line (sold mark, sale price, days kept) and the
// edit and detail buttons. Creature_Child and Equipment_Child derive from it, name the price
// label as their record's list names it and add what only their kind shows.
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <cstdint>
#include <string>

#include "shell/text_keys.h"
#include "shell/ui_base.h"

namespace kit {

class ItemRow : public UI_Base {
    Q_OBJECT
public:
    QLabel* Image_Icon = nullptr;
    QLabel* Text_Name = nullptr;
    QLabel* Text_Desc = nullptr;
    QLabel* Text_Day = nullptr;
    QLabel* Text_sellPric = nullptr;
    QWidget* Obj_sell = nullptr;
    QLabel* Text_OwnDay = nullptr;
    QPushButton* Btn_Edit = nullptr;
    QPushButton* Btn_Info = nullptr;

    // The column at the row's right edge that holds the edit and detail buttons; a row that
    // derives from a list's row puts its own controls here.
    QBoxLayout* Side() const { return side_; }

public slots:
    // Shows the row, then fills it (RefreshUI).
    void OpenUI() override;
    virtual void RefreshUI() = 0;
    virtual void BtnEdit_CallBack() = 0;
    virtual void BtnInfo_CallBack() = 0;

protected:
    // daysKey: the words around the days since purchase ("Bought {0} ago").
    ItemRow(QWidget* parent, TextKey daysKey);

    // What both kinds of row show of their record.
    struct Item {
        const std::string* name;
        const std::string* desc;
        std::int64_t CreateTime;
        bool bSell;
        std::int64_t SellTime;
        int nSellPrice;
        int nPrice;
        const char* folder;  // "icon" or "equip"
        const std::string* strIcon;
        std::string typePicture;
    };
    void ShowItem(const Item& item);

    QLabel* Price() const { return price_; }
    // The line with the days since purchase and the price, and the row's grid, below whose
    // rows a kind adds its own lines.
    QHBoxLayout* Facts() const { return facts_; }
    QGridLayout* Grid() const { return grid_; }

private:
    QLabel* price_ = nullptr;
    QHBoxLayout* facts_ = nullptr;
    QGridLayout* grid_ = nullptr;
    QBoxLayout* side_ = nullptr;
};

}  // namespace kit
