#pragma once
// The dashboard: days in use, counts and costs of tanks, creatures and equipment, losses,
// sales, the balance, days since the last maintenance and water test, and the four
// consumables due soonest. Every figure is recomputed from the save record at each refresh.
#include <QFrame>
#include <QLabel>
#include <memory>
#include <vector>

#include "records/data_consumables.h"
#include "screens/dashboard/consumables_ui.h"
#include "screens/kit/row_list.h"
#include "screens/kit/undo_line.h"
#include "shell/enum_ui.h"
#include "shell/ui_base.h"

class UI_MainUI : public UI_Base {
    Q_OBJECT
    Q_PROPERTY(bool bShowPrivacty MEMBER bShowPrivacty)
public:
    static constexpr enum_UI kId = enum_UI::UI_main;
    Q_INVOKABLE explicit UI_MainUI(QWidget* parent = nullptr);

    // A consumable with its days left, for sorting.
    struct Data_SortConsume {
        int nDay = 0;
        std::shared_ptr<Data_Consumables> _Chid;
    };

    QLabel* Text_LoginDay = nullptr;
    QLabel* Text_MaintenanceDay = nullptr;
    QLabel* Text_ResultData = nullptr;
    QLabel* Text_AllCost = nullptr;
    QLabel* Text_DeadCnt = nullptr;
    QLabel* Text_DeadCost = nullptr;
    QLabel* Text_AquariumCnt = nullptr;
    QLabel* Text_AquariumCost = nullptr;
    QLabel* Text_CreatureCnt = nullptr;
    QLabel* Text_CreatureCost = nullptr;
    QLabel* Text_EquipMentCnt = nullptr;
    QLabel* Text_EquipCost = nullptr;
    QLabel* Text_Version = nullptr;
    QLabel* Text_SellCnt = nullptr;
    QLabel* Text_SellPrice = nullptr;
    // Set by the start-up when no save record could be loaded: the first refresh in Chinese
    // then asks for consent.
    bool bShowPrivacty = false;
    QWidget* Obj_Logo_En = nullptr;
    QWidget* Obj_Logo_Cn = nullptr;
    ConsumablesUI* Pre_Consume = nullptr;
    kit::UndoLine* Obj_Undo = nullptr;  // after a reminder's Done

    int nShowIndex() const { return list_.pool.nShowIndex; }
    const QList<ConsumablesUI*>& ShowList() const { return list_.pool.ShowList; }

public slots:
    void OpenUI() override;
    void RefreshUI();
    void RefreshComsunmeUI();
    void ClearShowList();
    ConsumablesUI* GetFree();
    void BtnSetting_Callback();
    void BtnConsume_Callback();
    // Puts back the consumable of the last Done.
    void BtnUndo_CallBack();
    // The losses view, from the loss figure.
    void BtnLoss_Callback();
    void BtnOk_CallBack() override;
    void BtnCancel_CallBack() override;

protected:
    void Awake() override;

private:
    void Build();

    kit::RowList<ConsumablesUI, kit::Positional> list_;
    std::vector<Data_SortConsume> due_;  // the consumables due soonest, in the rows' order
    QWidget* settingsButton_ = nullptr;
};
