#pragma once
// The equipment screen: every item that passes the sale filter, newest purchase first, the
// filter button that steps all, sold and unsold, the count of those it hides, and the screen's
// own editor, detail panel and note editor. The filter starts at every item on each opening.
#include <array>
#include <memory>
#include <vector>

#include "records/enums.h"
#include "screens/equipment/equipment_child.h"
#include "screens/equipment/ui_equipment_add_edit.h"
#include "screens/equipment/ui_equipment_info.h"
#include "screens/equipment/ui_equipment_note_edit.h"
#include "screens/kit/list_area.h"
#include "screens/kit/row_list.h"
#include "shell/enum_ui.h"
#include "shell/ui_base.h"

class UI_Equipment : public UI_Base {
    Q_OBJECT
public:
    static constexpr enum_UI kId = enum_UI::UI_Equipment;
    Q_INVOKABLE explicit UI_Equipment(QWidget* parent = nullptr);

    Equipment_Child* ChildPre = nullptr;
    kit::ListArea* BaseList = nullptr;
    UI_Equipment_Add_edit* _addeditUI = nullptr;
    UI_Equipment_info* _Info = nullptr;
    UI_Equipment_Note_edit* _NodeEdit = nullptr;

    UI_Equipment_Add_edit* UI_AddEditUI() const { return _addeditUI; }
    UI_Equipment_info* UI_Info() const { return _Info; }
    UI_Equipment_Note_edit* UI_NodeEdit() const { return _NodeEdit; }
    Type_EquipFilter NowFilter() const { return NowFilter_; }
    int GetNowFilter() const { return static_cast<int>(NowFilter_); }
    int nHideCnt() const { return nHideCnt_; }
    kit::RowList<Equipment_Child>& List() { return list_; }

    bool FilterEquip(const Data_Equipment& In) const;

public slots:
    void OpenUI() override;
    void CloseUI() override;
    // Sorts and repairs the stored list when it needs it, then RefreshList.
    void RefreshUI();
    // The rows that pass the current filter.
    void RefreshList();
    void SetFilterBtn();
    void ClearList();
    void Btn_FilterCall();
    void Btn_ShowAll();
    void BtnAdd_CallBack();

private:
    void Build();

    // The filter button's faces for all, sold and unsold, indexed by NowFilter; they keep the
    // names of the button's faces, the driver reaches them as FilterObj.
    std::array<QWidget*, 3> FilterObj{};
    Type_EquipFilter NowFilter_ = Type_EquipFilter::Type_All;
    int nHideCnt_ = 0;
    kit::RowList<Equipment_Child> list_;
    std::vector<std::shared_ptr<Data_Equipment>> records_;
};
