/*
 * Shows the tanks as a scrolling list and passes requests between the panels that lie over it.
 * Build creates the list, its template row and the panels once; after that the TankSheets
 * overrides turn each request into a call on the panel concerned, so a panel holding the
 * TankSheets reference reaches the others through this screen. RefreshUI copies the tanks from
 * Data_Center into tanks_, which the row callbacks read; it runs at each opening, after a
 * successful Done and after a successful undo. Closing the screen leads back to the main screen.
 */
#include "screens/aquariums/ui_aquarium.h"

#include <QVBoxLayout>
#include <limits>

#include "engine/bind.h"
#include "platform/debug_log.h"
#include "screens/aquariums/maintenance_done.h"
#include "screens/aquariums/ui_aquarium_add_edit.h"
#include "screens/aquariums/ui_aquarium_chart.h"
#include "screens/aquariums/ui_aquarium_reslut.h"
#include "screens/aquariums/ui_aquarium_reslut_add_edit.h"
#include "screens/aquariums/ui_aquarium_reslut_set.h"
#include "screens/aquariums/ui_aquarium_view.h"
#include "screens/aquariums/ui_maintenance_add_edit.h"
#include "screens/aquariums/ui_maintenance_list.h"
#include "screens/creatures/ui_creature_info.h"
#include "screens/creatures/ui_creature_note_edit.h"
#include "screens/equipment/ui_equipment_info.h"
#include "screens/equipment/ui_equipment_note_edit.h"
#include "screens/kit/header_bar.h"
#include "screens/kit/list_area.h"
#include "screens/kit/widgets.h"
#include "shell/navigation.h"
#include "store/data_center.h"

UI_Aquarium::UI_Aquarium(QWidget* parent) : UI_Base(parent) {
    setObjectName(NameOf(kId));
    Build();
    // Build has to run first, because it attaches the scroll area and the template row to list_,
    // which is bound here.
    list_.BindLists(this);
}

void UI_Aquarium::Build() {
    kit::MakeScreen(this);
    QVBoxLayout* column = kit::Column(this, 0, 0);
    kit::HeaderBar header = kit::Header(this, txt::Tanks_214);
    REEF_CLICK(REEF_NAMED(Btn_Close, header.close), BtnClose_CallBack);
    column->addWidget(header.bar);

    auto* area = new kit::ListArea(this);
    REEF_FIELD(BaseList, static_cast<QWidget*>(area));
    REEF_FIELD(ChildPre, new Aquarium_Child(area->Content()));
    // The template gets its way back to this screen before the list receives it. It is hidden
    // explicitly because a child widget otherwise appears together with its parent and would stand
    // in the list as a row of its own.
    ChildPre->Partners = this;
    ChildPre->hide();
    list_.Attach(area, ChildPre);
    column->addWidget(area, 1);
    REEF_FIELD(Obj_Undo, new kit::UndoLine(this));
    REEF_CLICK(Obj_Undo->Button(), BtnUndo_CallBack);
    column->addWidget(Obj_Undo);

    // The panels of one tank, over the list, hidden until they open; each comes to the front
    // when it opens. Each is bound under its member's name and under the name the other
    // screens give it.
    REEF_ALIAS(UI_AddEditUI, REEF_PANEL(_addeditUI, new UI_Aquarium_Add_edit(this, *this)));
    REEF_ALIAS(UI_InfoUI, REEF_PANEL(_infoUI, new UI_Aquarium_View(this, *this)));
    REEF_ALIAS(UI_ResultList, REEF_PANEL(_resultList, new UI_Aquarium_Reslut(this, *this)));
    REEF_ALIAS(UI_SetList, REEF_PANEL(_resultset, new UI_Aquarium_Reslut_Set(this, *this)));
    REEF_ALIAS(UI_ResultEdit, REEF_PANEL(_resultedit, new UI_Aquarium_Reslut_AddEdit(this, *this)));
    REEF_ALIAS(UI_Maintenance, REEF_PANEL(_Maintenance_List, new UI_Maintenance_list(this, *this)));
    REEF_ALIAS(UI_MaintenanceEdit,
               REEF_PANEL(_MaintenanceEdit_List, new UI_Maintenance_add_edit(this, *this)));
    REEF_ALIAS(UI_EquipInfo, REEF_PANEL(_EquipInfo, new UI_Equipment_info(this)));
    REEF_ALIAS(UI_CreatureInfo, REEF_PANEL(_CreatureInfo, new UI_Creature_info(this)));
    REEF_ALIAS(UI_EquipmentNoteEdit,
               REEF_PANEL(_EquipmentNote_Edit, new UI_Equipment_Note_edit(this)));
    REEF_ALIAS(UI_CreatureNoteEdit, REEF_PANEL(_CreatureNoteEdit, new UI_Creature_Note_edit(this)));
    REEF_ALIAS(UI_Chart, REEF_PANEL(_chartUI, new UI_Aquarium_Chart(this)));
    // Joining comes last, since it passes the member pointers by value and they are null until the
    // panels above have been made.
    _CreatureInfo->Join({nullptr, _CreatureInfo, _CreatureNoteEdit});
    _EquipInfo->Join({nullptr, _EquipInfo, _EquipmentNote_Edit});
}

// Returning to the list goes through the full OpenUI, so the tanks are read again and the rows
// show what a panel has just saved or deleted.
void UI_Aquarium::BackToList() { OpenUI(); }
void UI_Aquarium::CreateTank() { _addeditUI->CreateNew(); }
void UI_Aquarium::EditTank(const Tank& tank) { _addeditUI->Edit(tank); }
void UI_Aquarium::OpenOverview(const Tank& tank) { _infoUI->Open(tank); }
// Passes no tank, so the overview comes back with the one it already holds; OpenOverview is the
// call that changes it.
void UI_Aquarium::BackToOverview() { _infoUI->OpenUI(); }
void UI_Aquarium::CloseOverview() { _infoUI->CloseUI(); }
void UI_Aquarium::OpenResults(const Tank& tank) { _resultList->Open(tank); }
void UI_Aquarium::BackToResults() { _resultList->OpenUI(); }
void UI_Aquarium::NewResult(const Tank& tank) { _resultedit->CreateNew(tank); }
void UI_Aquarium::EditResult(const Tank& tank, const std::shared_ptr<Data_CustomNode>& test) {
    _resultedit->Edit(tank, test);
}
void UI_Aquarium::OpenParameterSet(const Tank& tank) { _resultset->Open(tank); }
void UI_Aquarium::OpenChart(const Tank& tank, std::optional<std::size_t> slot) {
    _chartUI->Open(tank, slot);
}
void UI_Aquarium::OpenMaintenance(const Tank& tank) { _Maintenance_List->Open(tank); }
void UI_Aquarium::BackToMaintenance() { _Maintenance_List->OpenUI(); }
void UI_Aquarium::NewMaintenance(const Tank& tank) { _MaintenanceEdit_List->CreateNew(tank); }
void UI_Aquarium::EditMaintenance(const Tank& tank,
                                  const std::shared_ptr<Data_Aquarium_Maintenance>& entry) {
    _MaintenanceEdit_List->Edit(tank, entry);
}
void UI_Aquarium::LogFirstMaintenance(const Tank& tank) {
    // The comparison is between pointers, not ids: another object for the same tank also counts as
    // different and reopens the overview. An overview already on show for this tank is left alone.
    if (_infoUI->ChildData != tank || _infoUI->isHidden()) _infoUI->Open(tank);
    _Maintenance_List->Open(tank);
    // The add button's handler takes no tank, so the log must have been opened on the right one
    // before this call.
    _Maintenance_List->BtnAdd_CallBack();
}
void UI_Aquarium::DoneFromList(const Tank& tank) {
    // The undo line is handed over so that this Done can be taken back from the list. When
    // DoneMaintenance returns false the rows are left as they are.
    if (aquariums::DoneMaintenance(tank, Obj_Undo, *this)) RefreshUI();
}
void UI_Aquarium::OpenCreature(const std::shared_ptr<Data_Creature>& creature) {
    _CreatureInfo->Open(creature, true);
}
void UI_Aquarium::OpenEquipment(const std::shared_ptr<Data_Equipment>& item) {
    _EquipInfo->Open(item, true);
}

void UI_Aquarium::OpenUI() {
    UI_Base::OpenUI();
    BaseList->show();
    RefreshUI();
}

void UI_Aquarium::CloseUI() {
    UI_Base::CloseUI();
    // Never shown: there is nothing to close. The note editors are left as they are.
    if (!IsAwake()) return;
    // The element type is spelled out because the panels have different classes and the list could
    // not be deduced from them.
    for (UI_Base* panel : std::initializer_list<UI_Base*>{
             _addeditUI, _infoUI, _resultList, _resultset, _resultedit, _Maintenance_List,
             _MaintenanceEdit_List, _EquipInfo, _CreatureInfo, _chartUI}) {
        if (panel) panel->CloseUI();
    }
    // Reached only when the screen was awake; the early return above skips the change of screen as
    // well as the panels.
    shell::Open(enum_UI::UI_main);
}

void UI_Aquarium::RefreshUI() {
    // The rows read a copy of the list, so that a row filled while scrolling never reaches past
    // a list that changed since.
    tanks_ = Data_Center::Instance().GetAllAquarium();
    for (const auto& tank : tanks_) core::Log("UI_Aquarium 遍历 " + std::to_string(tank->nID));
    // The count is captured by value below, since the row callbacks can run after this method has
    // returned. It always matches tanks_, because both are replaced only here.
    const int count = static_cast<int>(tanks_.size());
    list_.Refresh(
        count + 1,
        [this, count](Aquarium_Child* row, int i) {
            // The row after the last tank is the one that makes a tank. With 3 tanks there are 4
            // rows: 0 to 2 carry tanks_[0] to tanks_[2], and row 3 has bCreateNew set and a null
            // ChildData. With no tanks, row 0 is that row. Both fields are written on every fill,
            // so nothing stays behind from an earlier use of the row.
            row->bCreateNew = i == count;
            row->ChildData = i < count ? tanks_[static_cast<std::size_t>(i)] : nullptr;
        },
        [this, count](int i) {
            // Gives each row an identity that follows the tank rather than its position. The last
            // row has no tank, so it takes the smallest 64-bit value as its key.
            return i < count ? tanks_[static_cast<std::size_t>(i)]->nID
                             : std::numeric_limits<std::int64_t>::min();
        });
}

void UI_Aquarium::ClearList() { list_.pool.ClearList(); }

Aquarium_Child* UI_Aquarium::GetFreeChild() { return list_.pool.GetFreeChild(); }

void UI_Aquarium::BtnClose_CallBack() { CloseUI(); }

void UI_Aquarium::BtnUndo_CallBack() {
    // The rows are rebuilt only when Undo reports that something was taken back.
    if (Obj_Undo->Undo()) RefreshUI();
}
