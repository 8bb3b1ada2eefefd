/*
 * Fills the editor from a tank, holds the changes in the inputs, nSelType and nCreateTime, and
 * writes them into the record on Save. Edit and CreateNew set ChildData and bCreateNew first and
 * then call OpenUI, which relies on both. Save and a confirmed delete go to Data_Center and then,
 * through the TankSheets reference, bring the overview and the list up to date. The date picker
 * and the delete question answer through the SetDate and BtnOk_CallBack overrides.
 */
#include "screens/aquariums/ui_aquarium_add_edit.h"

#include "engine/bind.h"
#include "engine/controls.h"
#include "net/http_manager.h"
#include "screens/aquariums/editor_sheet.h"
#include "screens/kit/fields.h"
#include "screens/kit/format.h"
#include "screens/kit/list_area.h"
#include "screens/kit/metrics.h"
#include "screens/kit/widgets.h"
#include "screens/pickers/ui_set_date_time.h"
#include "shell/config.h"
#include "shell/navigation.h"
#include "store/data_center.h"

using kit::InputKind;

UI_Aquarium_Add_edit::UI_Aquarium_Add_edit(QWidget* parent, TankSheets& sheets)
    : UI_Base(parent), sheets_(sheets) {
    REEF_VALUE(bCreateNew, bCreateNew);
    REEF_VALUE(nCreateTime, nCreateTime);
    REEF_VALUE(nSelType, nSelType);
    setObjectName("Aquarium_add_edit");
    Build();
}

void UI_Aquarium_Add_edit::Build() {
    const aquariums::EditorSheet sheet =
        aquariums::MakeEditorSheet(this, kit::Header(this, txt::TankDetails_908));
    // Closing without Save leaves everything as it was, and a new tank unmade.
    REEF_CLICK(REEF_NAMED(Btn_Close, sheet.close), CloseUI);
    QWidget* form = sheet.form;
    REEF_FIELD(Input_Name, kit::InputField(form, txt::Name_541, InputKind::Name, sheet.fields));
    REEF_FIELD(Input_Type, kit::DropRow(form, txt::Type_909, sheet.fields));
    // Each entry keeps its stored key as item data and has no text yet; OpenUI fills in the text.
    // The order of Aquarium_Type matters, because the index of an entry is what a tank stores as
    // nType.
    for (const std::string& key : Data_Center::Instance().Aquarium_Type)
        Input_Type->addItem(QString(), QString::fromStdString(key));
    // Connected after the entries are added: the first item added to an empty combo box moves its
    // index from -1 to 0, which would already call the listener.
    connect(Input_Type, &QComboBox::currentIndexChanged, this,
            &UI_Aquarium_Add_edit::Type_DropDownListen);
    REEF_FIELD(Input_Capacity,
               kit::InputField(form, txt::Capacity_910, InputKind::Text, sheet.fields));
    REEF_FIELD(Input_Price, kit::InputField(form, txt::Price_911, InputKind::Whole, sheet.fields));
    REEF_FIELD(Input_Acquired,
               kit::InputField(form, txt::BoughtFrom_912, InputKind::Text, sheet.fields));
    kit::DateButton* date =
        REEF_NAMED(Btn_EditDate, kit::DateField(form, txt::SetUpOn_913, sheet.fields));
    REEF_FIELD(Input_Date, date->Text());
    REEF_CLICK(date, BtnEditDate_CallBack);
    sheet.fields->addStretch();

    const aquariums::EditorButtons buttons = aquariums::AddDeleteAndSave(sheet);
    REEF_FIELD(DelObj, buttons.deleteBox);
    REEF_CLICK(REEF_NAMED(Btn_Del, buttons.del), BtnDel_CallBack);
    REEF_CLICK_CLOSE(REEF_NAMED(Btn_Save, buttons.save), BtnSave_CallBack);
}

void UI_Aquarium_Add_edit::Edit(std::shared_ptr<Data_Aquarium> tank) {
    ChildData = std::move(tank);
    bCreateNew = false;
    OpenUI();
}

void UI_Aquarium_Add_edit::CreateNew() {
    // This blank record only supplies the starting type and date for OpenUI. Save replaces it with
    // another one, so closing the editor leaves nothing behind in the store.
    ChildData = std::make_shared<Data_Aquarium>();
    bCreateNew = true;
    OpenUI();
}

void UI_Aquarium_Add_edit::Type_DropDownListen(int Index) { nSelType = Index; }

void UI_Aquarium_Add_edit::OpenUI() {
    UI_Base::OpenUI();
    raise();
    if (!ChildData) return;
    // The type names in the language of this opening.
    for (int i = 0; i < Input_Type->count(); ++i)
        Input_Type->setItemText(i, Config::G().LocalizeStored(Input_Type->itemData(i).toString()));
    // Type and date are taken from the record for a new tank too; only the text inputs carry over.
    // nSelType is set directly because the combo box is changed without notifying the listener.
    nSelType = ChildData->nType;
    engine::SetWithoutNotify(Input_Type, nSelType);
    DelObj->setVisible(!bCreateNew);
    nCreateTime = ChildData->CreateTime;
    Input_Date->setText(kit::Date(nCreateTime));
    // A new tank starts from the texts typed last.
    if (bCreateNew) return;
    Input_Name->setText(QString::fromStdString(ChildData->strName));
    Input_Acquired->setText(QString::fromStdString(ChildData->strAcquired));
    Input_Price->setText(kit::Whole(ChildData->nPrice));
    Input_Capacity->setText(QString::fromStdString(ChildData->strCapacity));
    for (QLineEdit* input : {Input_Name, Input_Acquired, Input_Capacity})
        input->setCursorPosition(0);
}

bool UI_Aquarium_Add_edit::BtnSave_CallBack() {
    if (!ChildData) return false;
    // An empty price is 0; anything else must be a whole number, or nothing is saved.
    const std::optional<int> price = kit::PriceOrNotice(Input_Price);
    // The price is checked before any field is written. ChildData is the shared record itself, so
    // a refusal further down would leave a stored tank half changed.
    if (!price) return false;
    // A new tank is made at this moment, so that its identity is the moment of saving.
    if (bCreateNew) ChildData = std::make_shared<Data_Aquarium>();
    ChildData->strName = Input_Name->text().toStdString();
    ChildData->nType = nSelType;
    ChildData->strCapacity = Input_Capacity->text().toStdString();
    ChildData->strAcquired = Input_Acquired->text().toStdString();
    ChildData->nPrice = *price;
    // Overwrites the creation time of a record made a moment ago with the date shown in the
    // editor, which the user may have moved through the picker.
    ChildData->CreateTime = nCreateTime;
    if (bCreateNew) {
        Data_Center::Instance().Add_Aquarium(ChildData);
        HttpManager::G().SendLog(QStringLiteral("aquarium"));
    } else {
        Data_Center::Instance().Save_Aquarium(ChildData, true);
    }
    // Called before BtnClose_CallBack, which rebuilds the list. The id is read from ChildData only
    // now, because for a new tank that pointer was replaced above.
    kit::RevealSaved(ChildData->nID);
    BtnClose_CallBack();
    return true;
}

void UI_Aquarium_Add_edit::BtnClose_CallBack() {
    // ChildData is the saved record here, also for a new tank, so the overview opens on what was
    // just stored. BackToList then reads the tanks again.
    sheets_.OpenOverview(ChildData);
    sheets_.BackToList();
}

// Only asks; the deletion itself happens in BtnOk_CallBack once the question is confirmed.
void UI_Aquarium_Add_edit::BtnDel_CallBack() { kit::AskToDelete(this); }

void UI_Aquarium_Add_edit::BtnOk_CallBack() {
    if (!ChildData) return;
    // The tank is deleted first, so that the list rebuilt by BtnClose_CallBack no longer has it.
    // That call also opens the overview on the deleted tank, which is why CloseOverview has to
    // come after it and not before.
    Data_Center::Instance().Del_Aquarium(ChildData->nID, true);
    BtnClose_CallBack();
    sheets_.CloseOverview();
    CloseUI();
}

// Cancelling the delete leaves the editor as it was.
void UI_Aquarium_Add_edit::BtnCancel_CallBack() {}

// The picker starts from the date held in the editor, and its choice comes back through SetDate.
void UI_Aquarium_Add_edit::BtnEditDate_CallBack() { UI_Set_Date_Time::Pick(this, nCreateTime); }

void UI_Aquarium_Add_edit::SetDate(qint64 In) {
    // Changes only the held value and its label; the record keeps its old date until Save.
    nCreateTime = In;
    Input_Date->setText(kit::Date(nCreateTime));
}
