#pragma once
// The livestock screen: the creatures that pass the stored filters, newest purchase first,
// the filter buttons, the count of those the filters hide, and the screen's own editor, detail
// panel and note editor.
#include <QPushButton>
#include <array>
#include <memory>
#include <vector>

#include "screens/creatures/creature_child.h"
#include "screens/creatures/creature_filter_bar.h"
#include "screens/creatures/ui_creature_add_edit.h"
#include "screens/creatures/ui_creature_info.h"
#include "screens/creatures/ui_creature_note_edit.h"
#include "screens/kit/list_area.h"
#include "screens/kit/row_list.h"
#include "shell/enum_ui.h"
#include "shell/ui_base.h"

class UI_Creature : public UI_Base {
    Q_OBJECT
public:
    static constexpr enum_UI kId = enum_UI::UI_Creature;
    Q_INVOKABLE explicit UI_Creature(QWidget* parent = nullptr);

    Creature_Child* ChildPre = nullptr;
    kit::ListArea* BaseList = nullptr;
    UI_Creature_Add_edit* _addeditUI = nullptr;
    UI_Creature_Note_edit* _nodeeditUI = nullptr;
    UI_Creature_info* _infoUI = nullptr;
    UI_Creature_Add_edit* UI_AddEditUI() const { return _addeditUI; }
    UI_Creature_Note_edit* UI_NodeEditUI() const { return _nodeeditUI; }
    UI_Creature_info* UI_InfoUI() const { return _infoUI; }
    int nShow_Fish() const { return filter_.State().nShow_Fish; }
    int nShow_Shanhu() const { return filter_.State().nShow_Shanhu; }
    int nShow_Other() const { return filter_.State().nShow_Other; }
    int nShow_Live() const { return filter_.State().nShow_Live; }
    int nShow_Sell() const { return filter_.State().nShow_Sell; }
    int nHideCnt() const { return nHideCnt_; }
    kit::RowList<Creature_Child>& List() { return list_; }

    // The filter state from a stored list, and the faces that show it.
    void InitBtnState(const std::vector<int>& _List);
    static bool CheckIsShow(const std::vector<int>& _list, const Data_Creature& In);
    const creatures::FilterBar& Bar() const { return filter_.Bar(); }

public slots:
    void OpenUI() override;
    void CloseUI() override;
    void RefreshUI();
    void RefershStateBtn();
    void ClearList();
    void Btn_Fish_CallBack();
    void Btn_shanhu_CallBack();
    void Btn_Other_CallBack();
    void Btn_Live_CallBack();
    void Btn_Sell_CallBack();
    void Btn_ShowAll();
    void BtnAdd_CallBack();

private:
    void Build();
    // The filter bar; it binds its faces (Obj_FishOn ..., the sale faces FilterObj) for the
    // driver.
    creatures::FilterControl filter_;
    int nHideCnt_ = 0;
    kit::RowList<Creature_Child> list_;
    std::vector<std::shared_ptr<Data_Creature>> records_;
};
