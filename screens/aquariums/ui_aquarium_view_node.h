#pragma once
// One row of a tank's stocking in its overview: a creature or a piece of equipment placed in
// the tank, as it is now (price, days since its purchase, picture, kind, dead and sold marks);
// or, as the list's last row, the row that opens the stocking panel.
#include <QLabel>
#include <array>
#include <memory>
#include <optional>

#include "records/data_aquarium.h"
#include "screens/aquariums/tank_sheets.h"
#include "shell/ui_base.h"

class UI_Aquarium_View_Node : public UI_Base {
    Q_OBJECT
public:
    // One badge for equipment and one for each of the five creature types.
    static constexpr int kBadges = 6;

    Q_INVOKABLE explicit UI_Aquarium_View_Node(QWidget* parent = nullptr);
    // The tank screen, given to the template row and taken over by every row made from it.
    TankSheets* Partners = nullptr;

    std::shared_ptr<Data_Aquarium> ChildData;
    std::optional<Data_Aquarium_Node> NoteData;  // none for the add row
    QLabel* Text_Day = nullptr;
    QLabel* Text_Price = nullptr;
    QLabel* Text_Name = nullptr;
    // Element 0: equipment; element nType + 1: a creature of type nType.
    std::array<QWidget*, 6> Obj_Icon{};
    QWidget* AddObj = nullptr;
    QLabel* Image_Icon = nullptr;
    bool bCreateNew = false;
    QWidget* Obj_DeadIcon = nullptr;
    QWidget* Obj_Sell = nullptr;

public slots:
    void OpenUI() override;
    void RefreshUI();
    void BtnInfo_CallBack();
    void BtnAdd_CallBack();

private:
    QWidget* item_ = nullptr;  // the placed item's content
};
