#include "screens/aquariums/ui_aquarium.h"

#include <QVBoxLayout>
#include <limits>

#include "engine/bind.h"
#include "engine/find.h"
#include "platform/debug_log.h"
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
    list_.BindLists(this);
}

void UI_Aquarium::Build() {
    kit::MakeScreen(this);
    QVBoxLayout* column = kit::Column(this, 0, 0);
    kit::HeaderBar header = kit::Header(this, "214");
    REEF_CLICK(REEF_NAMED(Btn_Close, header.close), BtnClose_CallBack);
    column->addWidget(header.bar);

    auto* area = new kit::ListArea(this);
    REEF_FIELD(BaseList, static_cast<QWidget*>(area));
    REEF_FIELD(ChildPre, new Aquarium_Child(area->Content()));
    ChildPre->hide();
    list_.Attach(area, ChildPre);
    column->addWidget(area, 1);
    REEF_FIELD(Obj_Undo, new kit::UndoLine(this));
    REEF_CLICK(Obj_Undo->Button(), BtnUndo_CallBack);
    column->addWidget(Obj_Undo);

    // The panels of one tank, over the list; each comes to the front when it opens.
    for (UI_Base* panel : std::initializer_list<UI_Base*>{
             new UI_Aquarium_Add_edit(this), new UI_Aquarium_View(this),
             new UI_Aquarium_Reslut(this), new UI_Aquarium_Reslut_Set(this),
             new UI_Aquarium_Reslut_AddEdit(this), new UI_Maintenance_list(this),
             new UI_Maintenance_add_edit(this), new UI_Equipment_info(this),
             new UI_Creature_info(this), new UI_Equipment_Note_edit(this),
             new UI_Creature_Note_edit(this), new UI_Aquarium_Chart(this)})
        panel->hide();
}

template <class T>
T* UI_Aquarium::LookUp(const char* name, const char* field) {
    T* panel = qobject_cast<T*>(engine::FindChild(this, QString::fromLatin1(name)));
    BindField(QString::fromLatin1(field), panel);
    return panel;
}

void UI_Aquarium::Awake() {
    _addeditUI = LookUp<UI_Aquarium_Add_edit>("Aquarium_add_edit", "_addeditUI");
    _infoUI = LookUp<UI_Aquarium_View>("Aquarium_view", "_infoUI");
    _resultList = LookUp<UI_Aquarium_Reslut>("Result_list", "_resultList");
    _resultset = LookUp<UI_Aquarium_Reslut_Set>("Result_set", "_resultset");
    _resultedit = LookUp<UI_Aquarium_Reslut_AddEdit>("Result_add_edit", "_resultedit");
    _chartUI = LookUp<UI_Aquarium_Chart>("Aquarium_chart", "_chartUI");
    _Maintenance_List = LookUp<UI_Maintenance_list>("Maintenance_list", "_Maintenance_List");
    _MaintenanceEdit_List =
        LookUp<UI_Maintenance_add_edit>("Maintenance_add_edit", "_MaintenanceEdit_List");
    _EquipInfo = LookUp<UI_Equipment_info>("Equipment_info", "_EquipInfo");
    _CreatureInfo = LookUp<UI_Creature_info>("Creature_info", "_CreatureInfo");
    _EquipmentNote_Edit =
        LookUp<UI_Equipment_Note_edit>("Equipment_Note_edit", "_EquipmentNote_Edit");
    _CreatureNoteEdit = LookUp<UI_Creature_Note_edit>("Creature_Note_edit", "_CreatureNoteEdit");
}

void UI_Aquarium::OpenUI() {
    UI_Base::OpenUI();
    BaseList->show();
    RefreshUI();
}

void UI_Aquarium::CloseUI() {
    UI_Base::CloseUI();
    // Never shown: the sub-panels have not been looked up, and there is nothing to close. The
    // note editors are left as they are.
    if (!_addeditUI) return;
    for (UI_Base* panel : std::initializer_list<UI_Base*>{
             _addeditUI, _infoUI, _resultList, _resultset, _resultedit, _Maintenance_List,
             _MaintenanceEdit_List, _EquipInfo, _CreatureInfo, _chartUI}) {
        if (panel) panel->CloseUI();
    }
    shell::Open(enum_UI::UI_main);
}

void UI_Aquarium::RefreshUI() {
    // The rows read a copy of the list, so that a row filled while scrolling never reaches past
    // a list that changed since.
    tanks_ = Data_Center::Instance().GetAllAquarium();
    for (const auto& tank : tanks_) platform::Log("UI_Aquarium 遍历 " + std::to_string(tank->nID));
    const int count = static_cast<int>(tanks_.size());
    list_.Refresh(
        count + 1,
        [this, count](Aquarium_Child* row, int i) {
            row->bCreateNew = i == count;
            row->ChildData = i < count ? tanks_[static_cast<std::size_t>(i)] : nullptr;
        },
        [this, count](int i) {
            return i < count ? tanks_[static_cast<std::size_t>(i)]->nID
                             : std::numeric_limits<std::int64_t>::min();
        });
}

void UI_Aquarium::ClearList() { list_.pool.ClearList(); }

Aquarium_Child* UI_Aquarium::GetFreeChild() { return list_.pool.GetFreeChild(); }

void UI_Aquarium::BtnClose_CallBack() { CloseUI(); }

void UI_Aquarium::BtnUndo_CallBack() {
    if (Obj_Undo->Undo()) RefreshUI();
}
