#pragma once
// The editor of a creature or an equipment item, a pop-up over its list: the picture with the
// button to the icon picker, name and type, the purchase (where from, price, date), the note
// and the sale, with Delete, Cancel and Save. Everything the form shows is staged in it until
// Save copies it into the record, so closing without Save leaves the record as it was.
//
// UI_Creature_Add_edit and UI_Equipment_Add_edit derive from it: they build the form in its
// order with the kind's own fields between, load and store their record, and open the pickers.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "shell/my_text.h"
#include "shell/ui_base.h"

namespace kit {

class ItemEditor : public UI_Base {
    Q_OBJECT
public:
    // True: adding a new record; false: editing ChildData.
    bool bCreateNew = true;
    QLabel* Image_Icon = nullptr;
    QWidget* DelObj = nullptr;
    QLabel* Input_Date = nullptr;
    QLabel* Input_SellDate = nullptr;
    QLineEdit* Input_Name = nullptr;
    QLineEdit* Input_Acquired = nullptr;
    QLineEdit* Input_Price = nullptr;
    QLineEdit* Input_Notes = nullptr;
    QLineEdit* Input_Sell = nullptr;
    QCheckBox* Toggle_Sell = nullptr;
    QComboBox* Input_Type = nullptr;

    qint64 GetCreateTime() const { return nCreateTime; }
    int GetSelType() const { return nSelType; }

public slots:
    void Type_DropDownListen(int Index);
    // Turned on: the sale date is now. The sale line shows while the toggle is on.
    virtual void OnSellToglleValueChange(bool bValue);
    virtual void RefreshIconUI() = 0;
    virtual void BtnEditDate_CallBack() = 0;
    virtual void BtnEditSellDate_CallBack() = 0;
    void SetSellDate(qint64 In);
    virtual void BtnIcon_CallBack() = 0;
    // False, with a notice, when the purchase price is not a whole number: the form stays.
    bool BtnSave_CallBack();
    void BtnDel_CallBack();
    // The delete question answered: OK removes the record, Cancel changes nothing.
    void BtnOk_CallBack() override;
    void BtnCancel_CallBack() override;
    // Back to the list, which shows the change.
    virtual void BtnClose_CallBack() = 0;

protected:
    // addKey and editKey title the form in its two modes.
    ItemEditor(QWidget* parent, TextKey addKey, TextKey editKey);

    // The form, built in this order by the kind: the picture on backgrounds of these tones
    // (returned, for the kind's Obj_Icon), name and type, the kind's fields, the purchase and
    // the note, the kind's fields, the sale.
    std::vector<QWidget*> AddPicture(const QStringList& tones);
    void AddNameAndType();
    void AddPurchase();
    void AddSale();
    QWidget* Page() const { return page_; }
    QVBoxLayout* Form() const { return form_; }
    // Where a kind puts a control at the title's right.
    void AddToTitle(QWidget* widget);

    // The title of the mode, the delete button while editing, the type options once.
    void ShowMode(const std::vector<std::string>& typeKeys);
    // A stored record's name, where from, price and note.
    void ShowTexts(const std::string& name, const std::string& acquired, int price,
                   const std::string& note);
    // The line of the sale date and price shows while sold.
    void ShowSaleLine();

    // The fields that both records have, from the form.
    template <class Record>
    void CopyInto(Record& r, int price) const {
        r.strName = Input_Name->text().toStdString();
        r.nType = nSelType;
        r.strAcquired = Input_Acquired->text().toStdString();
        r.nPrice = price;
        r.CreateTime = nCreateTime;
        r.strNote = Input_Notes->text().toStdString();
        r.bSell = Toggle_Sell->isChecked();
        r.SellTime = nSellTime;
        r.nSellPrice = SalePrice();
        r.strIcon = strIcon_.toStdString();
    }

    // The kind's record: whether there is one, storing it with the price typed (add or sort,
    // and the usage log for a new one), removing it.
    virtual bool HasRecord() const = 0;
    virtual void Store(int price) = 0;
    virtual void Remove() = 0;

    qint64 nCreateTime = 0;
    qint64 nSellTime = 0;
    int nSelType = 0;
    // The picture the form shows and Save stores.
    QString strIcon_;

private:
    int SalePrice() const;

    TextKey addKey_;
    TextKey editKey_;
    MyText* title_ = nullptr;
    QHBoxLayout* titleRow_ = nullptr;
    QWidget* page_ = nullptr;
    QVBoxLayout* form_ = nullptr;
    QWidget* sellLine_ = nullptr;
};

}  // namespace kit
