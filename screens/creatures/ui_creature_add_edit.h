#pragma once
// The creature editor, a pop-up over the livestock screen. Everything the form shows is staged
// in the form until Save copies it into the record, so closing without Save leaves the record
// as it was. Adding after a first use keeps what the form held (texts, type, the dead toggle
// and its date) and resets the sale, the purchase time and the picture, which starts as the
// one chosen last.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <memory>

#include "records/data_creature.h"
#include "shell/my_text.h"
#include "shell/ui_base.h"

class UI_Creature_Add_edit : public UI_Base {
    Q_OBJECT
    Q_PROPERTY(bool bCreateNew MEMBER bCreateNew)
    Q_PROPERTY(qint64 nCreateTime READ GetCreateTime)
    Q_PROPERTY(qint64 nSellTime READ GetSellTime)
    Q_PROPERTY(qint64 nDeadTime READ GetDeadTime)
    Q_PROPERTY(bool bDead READ GetDead)
    Q_PROPERTY(int nSelType READ GetSelType)
    Q_PROPERTY(QString strSelIcon READ GetSelIcon)
public:
    Q_INVOKABLE explicit UI_Creature_Add_edit(QWidget* parent = nullptr);

    // Opens the form on a stored creature, or on a new one.
    void Edit(std::shared_ptr<Data_Creature> record);
    void CreateNew();

    bool bCreateNew = true;
    std::shared_ptr<Data_Creature> ChildData;
    // The type backgrounds behind the picture; the one at nSelType + 1 is shown.
    std::array<QWidget*, 6> Obj_Icon{};
    QLabel* Image_Icon = nullptr;
    QWidget* DelObj = nullptr;
    QLabel* Input_Date = nullptr;
    QLabel* Input_DeadDate = nullptr;
    QLabel* Input_SellDate = nullptr;
    QLineEdit* Input_Name = nullptr;
    QLineEdit* Input_Variety = nullptr;
    QLineEdit* Input_Size = nullptr;
    QLineEdit* Input_Acquired = nullptr;
    QLineEdit* Input_Price = nullptr;
    QLineEdit* Input_Notes = nullptr;
    QLineEdit* Input_Sell = nullptr;
    QCheckBox* Toggle_Sell = nullptr;
    QComboBox* Input_Type = nullptr;
    QCheckBox* Toggle_Dead = nullptr;

    qint64 GetCreateTime() const { return nCreateTime; }
    qint64 GetSellTime() const { return nSellTime; }
    qint64 GetDeadTime() const { return nDeadTime; }
    bool GetDead() const { return bDead; }
    int GetSelType() const { return nSelType; }
    QString GetSelIcon() const { return strSelIcon; }

public slots:
    void OpenUI() override;
    void Type_DropDownListen(int Index);
    void Toogle_Change(bool bChange);
    void OnSellToglleValueChange(bool bValue);
    void RefreshIconUI();
    void BtnEditDate_CallBack();
    void BtnEditDeadDate_CallBack();
    void BtnEditSellDate_CallBack();
    void SetDate(qint64 In) override;
    void SetSellDate(qint64 In);
    void BtnIcon_CallBack();
    void SetIcon(const QString& strIcon) override;
    // False, with a notice, when the purchase price is not a whole number: the form stays.
    bool BtnSave_CallBack();
    void BtnDel_CallBack();
    void BtnOk_CallBack() override;
    void BtnCancel_CallBack() override;
    void BtnClose_CallBack();
    void Btn_ClearAll();

private:
    void Build();
    // Which of the form's date lines show: the death date while dead, the sale while sold.
    void ShowStateLines();

    QWidget* deadLine_ = nullptr;
    QWidget* sellLine_ = nullptr;
    QWidget* clear_ = nullptr;
    MyText* title_ = nullptr;
    qint64 nCreateTime = 0;
    qint64 nSellTime = 0;
    qint64 nDeadTime = 0;
    bool bDead = false;
    int nSelType = 0;
    bool bSetDeadTime = true;
    bool bFirstOpen = true;
    QString strSelIcon;
    // The picture the form shows and Save stores.
    QString strIcon_;
};
