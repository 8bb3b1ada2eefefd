/*
 * Edits one consumable through a pop-up form. Edit and CreateNew choose the record and the mode,
 * then OpenUI fills the fields through RefreshUI. What the user types stays in the inputs, and the
 * chosen date in CreateTime, until BtnSave_CallBack writes them to the record and hands it to the
 * store. Save, close and a confirmed delete all end by opening the list screen again.
 */
#include "screens/dashboard/ui_consumables_add_edit.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "engine/bind.h"
#include "screens/kit/fields.h"
#include "screens/kit/format.h"
#include "screens/kit/list_area.h"
#include "screens/kit/metrics.h"
#include "screens/kit/select_on_focus.h"
#include "screens/kit/widgets.h"
#include "screens/pickers/ui_set_date_time.h"
#include "shell/config.h"
#include "shell/navigation.h"
#include "shell/ui_message.h"
#include "store/data_center.h"

using namespace kit::metrics;
using kit::InputKind;

UI_Consumables_add_edit::UI_Consumables_add_edit(QWidget* parent) : UI_Base(parent) {
    REEF_VALUE(bCreateNew, bCreateNew);
    REEF_VALUE(CreateTime, CreateTime);
    setObjectName("UI_Consumables_add_edit");
    Build();
}

void UI_Consumables_add_edit::Build() {
    QFrame* card = kit::MakePopup(this, "Panel");
    QVBoxLayout* column = kit::Column(card, kPopupPadding, kFieldGap);
    column->addWidget(kit::Caption(card, txt::Consumable_540, "title"));
    REEF_FIELD(Input_Name, kit::InputField(card, txt::Name_541, InputKind::Name, column));
    REEF_FIELD(Input_Height, kit::InputField(card, txt::SizeOrAmount_542, InputKind::Text, column));
    REEF_FIELD(Input_Note, kit::InputField(card, txt::Note_543, InputKind::Text, column));
    REEF_FIELD(Input_Day,
               kit::InputField(card, txt::RemindEveryDays_544, InputKind::Whole, column));
    kit::DateButton* date =
        REEF_NAMED(Btn_EditDate, kit::DateField(card, txt::StartDate_545, column));
    REEF_FIELD(Text_Date, date->Text());
    REEF_CLICK(date, BtnEditDate_CallBack);

    column->addSpacing(kRowGap);
    kit::FormButtons buttons = kit::AddFormButtons(this, card, column);
    // Kept so that RefreshUI can hide Delete for a consumable that is not stored yet.
    DelObj = buttons.DelObj;
    // Delete does not use the closing variant: the pop-up stays open behind the question, and
    // BtnOk_CallBack closes it.
    REEF_CLICK(buttons.del, BtnDel_CallBack);
    // The handlers only hand back to the list; the buttons also close the pop-up.
    REEF_CLICK_CLOSE(buttons.close, BtnClose_CallBack);
    REEF_CLICK_CLOSE(buttons.save, BtnSave_CallBack);
}

void UI_Consumables_add_edit::Edit(std::shared_ptr<Data_Consumables> record) {
    _ChildData = std::move(record);
    // Set before OpenUI, because RefreshUI reads the flag to choose what to fill.
    bCreateNew = false;
    OpenUI();
}

void UI_Consumables_add_edit::CreateNew() {
    // This record is held by the editor alone until Save passes it to the store.
    _ChildData = std::make_shared<Data_Consumables>();
    bCreateNew = true;
    OpenUI();
}

void UI_Consumables_add_edit::OpenUI() {
    UI_Base::OpenUI();
    // The pop-up is a child of the list screen, so it is raised above its siblings there.
    raise();
    RefreshUI();
}

void UI_Consumables_add_edit::RefreshUI() {
    if (!_ChildData) return;
    DelObj->setVisible(!bCreateNew);
    // Every refresh goes back to the record's date, dropping one that was picked but not saved.
    CreateTime = _ChildData->CreateTime;
    ShowDate();
    Input_Day->setText(kit::Whole(_ChildData->nWakeDay));
    // Cleared in both modes, while the early return below leaves name and height alone for a new
    // consumable.
    Input_Note->setText(QString());
    // A new consumable keeps the name and height typed in the editor's last use, there to be
    // replaced; a stored one's own texts are there to be changed.
    for (QLineEdit* input : {Input_Name, Input_Height}) kit::SelectAllOnFocus(input, bCreateNew);
    if (bCreateNew) return;
    Input_Name->setText(QString::fromStdString(_ChildData->strName));
    Input_Height->setText(QString::fromStdString(_ChildData->strHeight));
    Input_Note->setText(QString::fromStdString(_ChildData->strNote));
    // Show a record's texts from their start; setText leaves the cursor at the end, which
    // scrolls the beginning of a long name out of sight.
    for (QLineEdit* input : {Input_Name, Input_Height, Input_Note}) input->setCursorPosition(0);
}

void UI_Consumables_add_edit::ShowDate() { Text_Date->setText(kit::Date(CreateTime)); }

void UI_Consumables_add_edit::SetDate(qint64 In) {
    // Updates only the date. RefreshUI here would put back the record's date and, for a stored
    // record, overwrite the texts already typed.
    CreateTime = In;
    ShowDate();
}

// Passes the held date rather than the record's, so a second visit to the picker builds on the
// first choice.
void UI_Consumables_add_edit::BtnEditDate_CallBack() { UI_Set_Date_Time::Pick(this, CreateTime); }

void UI_Consumables_add_edit::BtnSave_CallBack() {
    if (!_ChildData) return;
    _ChildData->CreateTime = CreateTime;
    _ChildData->strName = Input_Name->text().toStdString();
    _ChildData->strHeight = Input_Height->text().toStdString();
    _ChildData->strNote = Input_Note->text().toStdString();
    // When ReadWhole gives no number the interval is saved as 0 days.
    _ChildData->nWakeDay = kit::ReadWhole(Input_Day->text()).value_or(0);
    Data_Center::Instance().AddConusemData(_ChildData);
    // The id is read after the store has taken the record, and before the list is opened.
    kit::RevealSaved(_ChildData->nID);
    BtnClose_CallBack();
}

void UI_Consumables_add_edit::BtnDel_CallBack() {
    UI_Message* message = UI_Message::FromRegistry();
    if (!message) return;
    // OK comes back to BtnOk_CallBack; Cancel only closes the dialog.
    message->Open(Config::G().Localize(txt::AreYouSureThis_46), this, {}, [] {});
}

void UI_Consumables_add_edit::BtnOk_CallBack() {
    if (_ChildData) Data_Center::Instance().RemoveConusemData(_ChildData->nID);
    BtnClose_CallBack();
    // This call comes from the dialog, not from one of the closing buttons, so the pop-up has to
    // be closed here.
    CloseUI();
}

void UI_Consumables_add_edit::BtnClose_CallBack() { shell::Open(enum_UI::UI_Consumables); }
