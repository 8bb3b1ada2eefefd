#pragma once
// An equipment item in full: its picture, how long it has been owned, every field, its sale,
// and its dated notes newest first. One instance belongs to the equipment screen, another to
// the tank screen; bShowInAquarium routes note editing to the note editor of the same screen.
#include <QLabel>
#include <memory>

#include "records/data_equipment.h"
#include "screens/equipment/equipment_info_child.h"
#include "screens/equipment/equipment_partners.h"
#include "screens/kit/detail_panel.h"

class UI_Equipment_info : public kit::DetailPanel {
    Q_OBJECT
public:
    Q_INVOKABLE explicit UI_Equipment_info(QWidget* parent = nullptr);
    equipment::Partners Partners;  // the panels it works with
    // Takes its partners, and becomes the detail panel that their note editor refreshes.
    void Join(const equipment::Partners& partners);

    // Shows item; inAquarium for the tank screen's instance.
    void Open(std::shared_ptr<Data_Equipment> item, bool inAquarium);

    std::shared_ptr<Data_Equipment> ChildData;
    QLabel* Text_Day = nullptr;
    QLabel* Text_Name_Val = nullptr;
    QLabel* Text_Type_Val = nullptr;
    QLabel* Text_Brand_Val = nullptr;
    QLabel* Text_Specifications_Val = nullptr;
    QLabel* Text_Acquired_Val = nullptr;
    QLabel* Text_Price_Val = nullptr;
    QLabel* Text_Notes_Val = nullptr;

public slots:
    void OpenUI() override;
    // The note rows.
    void RefreshUI();
    void Btn_AddNote_CallBack() override;
};
