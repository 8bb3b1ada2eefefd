/*
 * Edits one equipment record through a form. Edit or CreateNew sets ChildData and bCreateNew, then
 * OpenUI copies the record into the controls and the form's own members. Picks of date and picture
 * change only those members; the record is written in Store, which then adds it or saves it
 * depending on bCreateNew. Closing runs ListChanged, through which the owning screen redraws its
 * list.
 */
#include "screens/equipment/ui_equipment_add_edit.h"

#include <QPointer>

#include "core/tick.h"
#include "engine/bind.h"
#include "engine/controls.h"
#include "net/http_manager.h"
#include "screens/kit/fields.h"
#include "screens/kit/format.h"
#include "screens/kit/list_area.h"
#include "screens/kit/metrics.h"
#include "screens/kit/widgets.h"
#include "screens/pickers/ui_set_date_time.h"
#include "screens/pickers/ui_set_icon.h"
#include "shell/navigation.h"
#include "store/data_center.h"

using namespace kit::metrics;
using kit::InputKind;

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

UI_Equipment_Add_edit::UI_Equipment_Add_edit(QWidget* parent)
    : kit::ItemEditor(parent, txt::AddEquipment_701, txt::EditEquipment_702) {
    setObjectName(QStringLiteral("Equipment_Add_edit"));
    const std::vector<QWidget*> backgrounds = AddPicture({"equip"});
    // One tone was asked for, so there is exactly one background to bind.
    REEF_ARRAY(Obj_Icon, backgrounds[0]);
    AddNameAndType();
    REEF_FIELD(Input_Brand, kit::InputField(Page(), txt::Brand_703, InputKind::Name, Form()));
    REEF_FIELD(Input_Specifications,
               kit::InputField(Page(), txt::SizeOrRating_704, InputKind::Text, Form()));
    AddPurchase();
    AddSale();
}

void UI_Equipment_Add_edit::Edit(std::shared_ptr<Data_Equipment> record) {
    ChildData = std::move(record);
    bCreateNew = false;
    OpenUI();
}

void UI_Equipment_Add_edit::CreateNew() {
    // The new record belongs to the form alone until Store hands it to the store, so a form closed
    // without saving leaves nothing behind.
    ChildData = std::make_shared<Data_Equipment>();
    bCreateNew = true;
    OpenUI();
}

void UI_Equipment_Add_edit::OpenUI() {
    UI_Base::OpenUI();
    raise();
    ShowMode(Data_Center::Instance().EquipMent_Type);
    // With no record the form still opens, in the right mode but with the values it last held.
    if (!ChildData) return;
    const Data_Equipment& r = *ChildData;
    // The type is taken over by hand because the control is set without notifying; RefreshIconUI
    // below reads nSelType.
    nSelType = r.nType;
    engine::SetWithoutNotify(Input_Type, nSelType);
    nCreateTime = r.CreateTime;
    // A new item's sale date starts at its purchase date; a stored item gets its own further down.
    nSellTime = r.CreateTime;
    Input_Date->setText(kit::Date(nCreateTime));
    Input_SellDate->setText(kit::Date(nCreateTime));
    strIcon_ = Text(r.strIcon);
    if (bCreateNew) {
        // The other texts keep what the form held.
        engine::SetWithoutNotify(Toggle_Sell, false);
        Input_Sell->setText(QStringLiteral("0"));
    } else {
        nSellTime = r.SellTime;
        Input_SellDate->setText(kit::Date(r.bSell ? r.SellTime : TickNow()));
        Input_Sell->setText(kit::Whole(r.nSellPrice));
        engine::SetWithoutNotify(Toggle_Sell, r.bSell);
        ShowTexts(r.strName, r.strAcquired, r.nPrice, r.strNote);
        Input_Brand->setText(Text(r.strBrand));
        Input_Specifications->setText(Text(r.strSpecifications));
        // QLineEdit leaves the cursor at the end after setText, which would show only the tail of
        // a long text; position 0 shows its start.
        for (QLineEdit* input : {Input_Brand, Input_Specifications}) input->setCursorPosition(0);
    }
    // The toggle was set without notifying, so the sale line is brought into step here.
    ShowSaleLine();
    RefreshIconUI();
}

// Draws from strIcon_ and nSelType, the form's choices, rather than from the record, so a pick
// shows before it is saved. Both have to be set before the call.
void UI_Equipment_Add_edit::RefreshIconUI() {
    kit::ShowOnly(Obj_Icon, 0);
    kit::ShowItemPicture(Image_Icon, "equip", strIcon_.toStdString(),
                         Data_Center::Instance().GeEquipMentIcon(nSelType), kTypePictureSide);
}

void UI_Equipment_Add_edit::BtnEditDate_CallBack() {
    // The picker answers later, when the form may be gone; the QPointer is null by then and the
    // answer is dropped.
    QPointer<UI_Equipment_Add_edit> self(this);
    UI_Set_Date_Time::Pick(
        [self](qint64 In) {
            if (self) self->SetDate(In);
        },
        nCreateTime);
}

void UI_Equipment_Add_edit::BtnEditSellDate_CallBack() {
    QPointer<UI_Equipment_Add_edit> self(this);
    UI_Set_Date_Time::Pick(
        [self](qint64 In) {
            if (self) self->SetSellDate(In);
        },
        TickNow());
}

void UI_Equipment_Add_edit::SetDate(qint64 In) {
    nCreateTime = In;
    Input_Date->setText(kit::Date(nCreateTime));
}

void UI_Equipment_Add_edit::BtnIcon_CallBack() {
    UI_Set_icon::Pick(this, UI_Set_icon::kEquipmentPictures, 0);
}

void UI_Equipment_Add_edit::SetIcon(const QString& strIcon) {
    strIcon_ = strIcon;
    RefreshIconUI();
}

// Needs ChildData, which it dereferences unchecked; HasRecord tells whether there is one. The form
// is written into the shared record itself, so other holders of the pointer see the new values at
// once.
void UI_Equipment_Add_edit::Store(int price) {
    Data_Equipment& r = *ChildData;
    CopyInto(r, price);
    r.strBrand = Input_Brand->text().toStdString();
    r.strSpecifications = Input_Specifications->text().toStdString();
    Data_Center& store = Data_Center::Instance();
    if (bCreateNew) {
        store.Add_EquipMent(ChildData);
        HttpManager::G().SendLog(QStringLiteral("addequip"));
        // The item is stored now: saving the form again changes it rather than adding it.
        bCreateNew = false;
    } else {
        store.Save_EquipMent(ChildData, true);
    }
    kit::RevealSaved(ChildData->nID);
}

void UI_Equipment_Add_edit::Remove() {
    Data_Center::Instance().Del_EquipMent(ChildData->nID, true);
}

void UI_Equipment_Add_edit::BtnClose_CallBack() {
    // Calling an empty std::function throws, and a form whose screen set no callback has one.
    // UI_Equipment sets its RefreshUI, which sorts again and keeps the filter.
    if (ListChanged) ListChanged();
}
