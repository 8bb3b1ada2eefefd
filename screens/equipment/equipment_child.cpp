/*
 * Fills an equipment row from the record in ChildData and passes its clicks on to the panels in
 * Partners. Whoever makes or fills the row sets both; with no record RefreshUI leaves the row as
 * it was, and with no partner a click does nothing.
 */
#include "screens/equipment/equipment_child.h"

#include "engine/bind.h"
#include "screens/equipment/ui_equipment_add_edit.h"
#include "screens/equipment/ui_equipment_info.h"
#include "shell/navigation.h"
#include "store/data_center.h"

Equipment_Child::Equipment_Child(QWidget* parent) : kit::ItemRow(parent, txt::BoughtAgo_706) {
    setObjectName(QStringLiteral("Equipment_Child"));
    REEF_FIELD(Text_PercentText, Price());
}

void Equipment_Child::RefreshUI() {
    if (!ChildData) return;
    const Data_Equipment& e = *ChildData;
    ShowItem({&e.strName, &e.strBrand, e.CreateTime, e.bSell, e.SellTime, e.nSellPrice, e.nPrice,
              "equip", &e.strIcon, Data_Center::Instance().GeEquipMentIcon(e.nType)});
}

void Equipment_Child::BtnEdit_CallBack() {
    if (Partners.editor) Partners.editor->Edit(ChildData);
}

void Equipment_Child::BtnInfo_CallBack() {
    // False names the list screen's detail panel, whose notes go to that screen's note editor.
    if (Partners.info) Partners.info->Open(ChildData, false);
}
