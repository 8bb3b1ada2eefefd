/*
 * Loads one creature into a form, lets the user change it, and writes it to the store. Edit and
 * CreateNew set ChildData and bCreateNew before they call OpenUI, which copies the record into the
 * widgets and into working values such as nCreateTime, nDeadTime and strIcon_. The toggles, the
 * date pickers and the picture picker change these working values, and Store writes them into the
 * record. Dead and sold exclude each other, so turning one toggle on turns the other off.
 */
#include "screens/creatures/ui_creature_add_edit.h"

#include <QPointer>
#include <QVBoxLayout>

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

UI_Creature_Add_edit::UI_Creature_Add_edit(QWidget* parent)
    : kit::ItemEditor(parent, txt::AddLivestock_611, txt::EditLivestock_612) {
    REEF_VALUE(nDeadTime, nDeadTime);
    REEF_VALUE(bDead, bDead);
    REEF_VALUE(strSelIcon, strSelIcon);
    setObjectName(QStringLiteral("Creature_Add_edit"));
    clear_ = REEF_NAMED(Btn_Clear, kit::TextButton(this, txt::Clear_626, "link"));
    REEF_CLICK(static_cast<QPushButton*>(clear_), Btn_ClearAll);
    AddToTitle(clear_);

    // Index 0 is the equipment tone, then one per creature type.
    const std::vector<QWidget*> backgrounds =
        AddPicture({"equip", "fish", "coral", "invert", "algae", "other"});
    // std::copy checks no bounds: Obj_Icon has six elements, as many as the tones named above, so
    // a further tone needs a larger array too.
    std::copy(backgrounds.begin(), backgrounds.end(), Obj_Icon.begin());
    engine::BindArray(this, "Obj_Icon", Obj_Icon);
    AddNameAndType();
    REEF_FIELD(Input_Variety,
               kit::InputField(Page(), txt::SpeciesOrVariety_614, InputKind::Name, Form()));
    REEF_FIELD(Input_Size, kit::InputField(Page(), txt::Size_615, InputKind::Text, Form()));
    AddPurchase();

    // Dead, with the date of death while it is.
    REEF_FIELD(Toggle_Dead, kit::ToggleRow(Page(), txt::ItDied_619, Form()));
    // The caption and the date button share this one widget, so ShowStateLines shows or hides both
    // at once.
    deadLine_ = REEF_NAMED(DeadInfo, new QWidget(Page()));
    QVBoxLayout* deadColumn = kit::Column(deadLine_, 0, kFieldGap);
    kit::DateButton* deadDate =
        REEF_NAMED(Btn_EditDeadDate, kit::DateField(deadLine_, txt::DateOfDeath_620, deadColumn));
    REEF_FIELD(Input_DeadDate, deadDate->Text());
    REEF_CLICK(deadDate, BtnEditDeadDate_CallBack);
    Form()->addWidget(deadLine_);
    // Code that sets the toggle goes through SetWithoutNotify, so loading a dead creature does not
    // run Toogle_Change.
    connect(Toggle_Dead, &QCheckBox::toggled, this, &UI_Creature_Add_edit::Toogle_Change);
    AddSale();
}

void UI_Creature_Add_edit::Edit(std::shared_ptr<Data_Creature> record) {
    ChildData = std::move(record);
    bCreateNew = false;
    OpenUI();
}

void UI_Creature_Add_edit::CreateNew() {
    // The new record stays with the form until Store hands it to Add_Creature.
    ChildData = std::make_shared<Data_Creature>();
    bCreateNew = true;
    OpenUI();
}

void UI_Creature_Add_edit::OpenUI() {
    UI_Base::OpenUI();
    raise();
    ShowMode(Data_Center::Instance().Creature_Type);
    if (!ChildData) return;
    const Data_Creature& r = *ChildData;
    clear_->setVisible(bCreateNew);

    // An edit runs this block and returns at its end. The first new creature runs it as well, to
    // take the type and the dead state of a fresh record, and goes on to the resets below. A later
    // new creature skips it and so keeps the texts, the type and the death values. An edit clears
    // bFirstOpen too, so a new creature opened after it starts with the edited one's texts.
    if (!bCreateNew || bFirstOpen) {
        bFirstOpen = false;
        nCreateTime = r.CreateTime;
        nSellTime = r.SellTime;
        // A living creature's death date starts at now, the date the form shows, so that
        // marking it dead stores the date the user saw.
        nDeadTime = r.bDead ? r.DeadTime : TickNow();
        bDead = r.bDead;
        nSelType = r.nType;
        engine::SetWithoutNotify(Toggle_Dead, bDead);
        // Dead and sold exclude each other: a dead creature shows as not sold.
        const bool sold = r.bSell && !r.bDead;
        Input_Date->setText(kit::Date(nCreateTime));
        Input_DeadDate->setText(kit::Date(nDeadTime));
        if (sold) Input_SellDate->setText(kit::Date(nSellTime));
        Input_Sell->setText(kit::Whole(r.nSellPrice));
        engine::SetWithoutNotify(Toggle_Sell, sold);
        engine::SetWithoutNotify(Input_Type, nSelType);
        strIcon_ = Text(r.strIcon);
        if (!bCreateNew) {
            ShowTexts(r.strName, r.strAcquired, r.nPrice, r.strNote);
            Input_Variety->setText(Text(r.strVariety));
            Input_Size->setText(Text(r.strSize));
            // QLineEdit::setText leaves the cursor at the end, which would show the tail of a long
            // text; position 0 shows its start.
            for (QLineEdit* input : {Input_Variety, Input_Size}) input->setCursorPosition(0);
        }
        RefreshIconUI();
        if (!bCreateNew) {
            ShowStateLines();
            return;
        }
    }
    // Reached for new creatures alone: the sale starts off, at price 0 and dated at the purchase,
    // while bDead and its toggle keep their state.
    engine::SetWithoutNotify(Toggle_Sell, false);
    Input_Sell->setText(QStringLiteral("0"));
    nCreateTime = r.CreateTime;
    nSellTime = r.CreateTime;
    Input_Date->setText(kit::Date(nCreateTime));
    // strIcon_ is the picture shown now, strSelIcon the one last picked in this form. Opening an
    // edit loads the first and leaves the second alone.
    strIcon_ = strSelIcon;
    RefreshIconUI();
    ShowStateLines();
}

void UI_Creature_Add_edit::ShowStateLines() {
    // Reads the toggle rather than bDead, so callers have to set the toggle first.
    deadLine_->setVisible(Toggle_Dead->isChecked());
    ShowSaleLine();
}

void UI_Creature_Add_edit::Toogle_Change(bool bChange) {
    bDead = bChange;
    if (bChange) engine::SetWithoutNotify(Toggle_Sell, false);
    ShowStateLines();
}

void UI_Creature_Add_edit::OnSellToglleValueChange(bool bValue) {
    kit::ItemEditor::OnSellToglleValueChange(bValue);
    if (bValue) {
        // Toggle_Dead changes without its signal, so Toogle_Change does not run and bDead is
        // cleared here; otherwise Store would save the sold creature as dead.
        bDead = false;
        engine::SetWithoutNotify(Toggle_Dead, false);
    }
    ShowStateLines();
}

void UI_Creature_Add_edit::RefreshIconUI() {
    // Element 0 is the equipment tone, so type 0 shows element 1, "fish", and type 4 shows element
    // 5, "other".
    kit::ShowOnly(Obj_Icon, nSelType + 1);
    kit::ShowItemPicture(Image_Icon, "icon", strIcon_.toStdString(),
                         Data_Center::Instance().GeCreatureIcon(nSelType), kTypePictureSide);
}

void UI_Creature_Add_edit::BtnEditDate_CallBack() {
    // SetDate serves both the purchase and the death date and tells them apart by this flag, so it
    // is set before the picker opens.
    bSetDeadTime = false;
    UI_Set_Date_Time::Pick(this, nCreateTime);
}

void UI_Creature_Add_edit::BtnEditDeadDate_CallBack() {
    bSetDeadTime = true;
    UI_Set_Date_Time::Pick(this, nDeadTime);
}

void UI_Creature_Add_edit::BtnEditSellDate_CallBack() {
    // The answer may come after this form is gone; the QPointer is null by then and the date is
    // dropped. The picker starts at now, not at the stored sale time.
    QPointer<UI_Creature_Add_edit> self(this);
    UI_Set_Date_Time::Pick(
        [self](qint64 In) {
            if (self) self->SetSellDate(In);
        },
        TickNow());
}

// The death date leaves the sale time alone: a stored sale date changes only when the user
// sets it.
void UI_Creature_Add_edit::SetDate(qint64 In) {
    if (bSetDeadTime) {
        nDeadTime = In;
        Input_DeadDate->setText(kit::Date(nDeadTime));
    } else {
        nCreateTime = In;
        Input_Date->setText(kit::Date(nCreateTime));
    }
}

void UI_Creature_Add_edit::BtnIcon_CallBack() {
    UI_Set_icon::Pick(this, UI_Set_icon::kCreaturePictures, nSelType == 0 ? 1 : 2);
}

void UI_Creature_Add_edit::SetIcon(const QString& strIcon) {
    // Kept for the next new creature, even when the picture is picked during an edit.
    strSelIcon = strIcon;
    strIcon_ = strIcon;
    RefreshIconUI();
}

void UI_Creature_Add_edit::Store(int price) {
    Data_Creature& r = *ChildData;
    // The base form copies the fields it knows; variety, size and death are added here, before the
    // record goes to the store.
    CopyInto(r, price);
    r.strVariety = Input_Variety->text().toStdString();
    r.strSize = Input_Size->text().toStdString();
    r.DeadTime = nDeadTime;
    r.bDead = bDead;
    Data_Center& store = Data_Center::Instance();
    if (bCreateNew) {
        store.Add_Creature(ChildData);
        HttpManager::G().SendLog(QStringLiteral("addfish"));
        // The creature is stored now: saving the form again changes it rather than adding it.
        bCreateNew = false;
    } else {
        store.Save_Creature(ChildData, true);
    }
    kit::RevealSaved(ChildData->nID);
}

void UI_Creature_Add_edit::Remove() { Data_Center::Instance().Del_Creature(ChildData->nID, true); }

void UI_Creature_Add_edit::BtnClose_CallBack() { shell::Open(enum_UI::UI_Creature); }

void UI_Creature_Add_edit::Btn_ClearAll() {
    // Cleared together with strIcon_, or the next new form would bring the old picture back.
    strSelIcon.clear();
    for (QLineEdit* input :
         {Input_Notes, Input_Name, Input_Variety, Input_Size, Input_Acquired, Input_Price})
        input->clear();
    // The form now starts a new creature, bought now: Save adds it, whatever record the form
    // was opened on.
    ChildData = std::make_shared<Data_Creature>();
    bCreateNew = true;
    DelObj->hide();
    nCreateTime = ChildData->CreateTime;
    Input_Date->setText(kit::Date(nCreateTime));
    strIcon_.clear();
    // Has to come before RefreshIconUI, which takes the background and the type's icon from
    // nSelType.
    nSelType = 0;
    engine::SetWithoutNotify(Input_Type, 0);
    RefreshIconUI();
}
