#pragma once
// The equipment editor: the shared item form with the brand and the size or rating. Adding
// keeps the texts the form held and starts the type, the sale and the picture from the new
// record; both dates come back from the picker through a callback. Save refreshes the list in
// place, keeping its filter.
#include <QLineEdit>
#include <array>
#include <functional>
#include <memory>

#include "records/data_equipment.h"
#include "screens/kit/item_editor.h"

class UI_Equipment_Add_edit : public kit::ItemEditor {
    Q_OBJECT
public:
    Q_INVOKABLE explicit UI_Equipment_Add_edit(QWidget* parent = nullptr);
    // What its screen does when the editor closes: shows the list again, as it now stands.
    std::function<void()> ListChanged;

    // Opens the form on a stored item, or on a new one.
    void Edit(std::shared_ptr<Data_Equipment> record);
    void CreateNew();

    std::shared_ptr<Data_Equipment> ChildData;
    // The background behind the picture; the only one, always shown.
    std::array<QWidget*, 1> Obj_Icon{};
    QLineEdit* Input_Brand = nullptr;
    QLineEdit* Input_Specifications = nullptr;

public slots:
    void OpenUI() override;
    void RefreshIconUI() override;
    void BtnEditDate_CallBack() override;
    void BtnEditSellDate_CallBack() override;
    void SetDate(qint64 In) override;
    void BtnIcon_CallBack() override;
    void SetIcon(const QString& strIcon) override;
    void BtnClose_CallBack() override;

protected:
    bool HasRecord() const override { return ChildData != nullptr; }
    void Store(int price) override;
    void Remove() override;
};
