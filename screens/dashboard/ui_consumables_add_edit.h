#pragma once
// The consumable editor, a pop-up over the list. The record changes only on Save; the start
// date chosen in the picker is held in CreateTime until then.
#include <QLabel>
#include <QLineEdit>
#include <memory>

#include "records/data_consumables.h"
#include "shell/ui_base.h"

class UI_Consumables_add_edit : public UI_Base {
    Q_OBJECT
public:
    Q_INVOKABLE explicit UI_Consumables_add_edit(QWidget* parent = nullptr);

    // Opens the editor on a stored consumable, or on a new one.
    void Edit(std::shared_ptr<Data_Consumables> record);
    void CreateNew();

    std::shared_ptr<Data_Consumables> _ChildData;
    bool bCreateNew = false;
    QWidget* DelObj = nullptr;
    QLabel* Text_Date = nullptr;
    QLineEdit* Input_Name = nullptr;
    QLineEdit* Input_Height = nullptr;
    QLineEdit* Input_Note = nullptr;
    QLineEdit* Input_Day = nullptr;

    qint64 GetCreateTime() const { return CreateTime; }

public slots:
    void OpenUI() override;
    void RefreshUI();
    void BtnSave_CallBack();
    void BtnDel_CallBack();
    void BtnClose_CallBack();
    void BtnEditDate_CallBack();
    void BtnOk_CallBack() override;
    void SetDate(qint64 In) override;

private:
    void Build();
    void ShowDate();

    qint64 CreateTime = 0;
};
