#pragma once
// The creature editor: the shared item form with the variety and size, and the dead state with
// its date. Adding after a first use keeps what the form held (texts, type, the dead toggle and
// its date) and resets the sale, the purchase time and the picture, which starts as the one
// chosen last. Save reopens the livestock screen.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <array>
#include <memory>

#include "records/data_creature.h"
#include "screens/kit/item_editor.h"

class UI_Creature_Add_edit : public kit::ItemEditor {
    Q_OBJECT
public:
    Q_INVOKABLE explicit UI_Creature_Add_edit(QWidget* parent = nullptr);

    // Opens the form on a stored creature, or on a new one.
    void Edit(std::shared_ptr<Data_Creature> record);
    void CreateNew();

    std::shared_ptr<Data_Creature> ChildData;
    // The type backgrounds behind the picture; the one at nSelType + 1 is shown.
    std::array<QWidget*, 6> Obj_Icon{};
    QLabel* Input_DeadDate = nullptr;
    QLineEdit* Input_Variety = nullptr;
    QLineEdit* Input_Size = nullptr;
    QCheckBox* Toggle_Dead = nullptr;

public slots:
    void OpenUI() override;
    void Toogle_Change(bool bChange);
    void OnSellToglleValueChange(bool bValue) override;
    void RefreshIconUI() override;
    void BtnEditDate_CallBack() override;
    void BtnEditDeadDate_CallBack();
    void BtnEditSellDate_CallBack() override;
    void SetDate(qint64 In) override;
    void BtnIcon_CallBack() override;
    void SetIcon(const QString& strIcon) override;
    void BtnClose_CallBack() override;
    void Btn_ClearAll();

protected:
    bool HasRecord() const override { return ChildData != nullptr; }
    void Store(int price) override;
    void Remove() override;

private:
    // The death date shows while the dead toggle is on, the sale while sold.
    void ShowStateLines();

    QWidget* deadLine_ = nullptr;
    QWidget* clear_ = nullptr;
    qint64 nDeadTime = 0;
    bool bDead = false;
    bool bSetDeadTime = true;
    bool bFirstOpen = true;
    QString strSelIcon;
};
