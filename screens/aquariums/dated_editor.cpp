/*
 * Runs the part that a tank's dated editors share: the frame, the date and the opening. A derived
 * editor calls MakeFrame, adds its fields and then calls AddButtons; Open later hands it a tank
 * and leads to its own RefreshUI. CreateTime holds the date being edited, apart from the record.
 */
#include "screens/aquariums/dated_editor.h"

#include "engine/bind.h"
#include "screens/kit/fields.h"
#include "screens/kit/format.h"
#include "screens/pickers/ui_set_date_time.h"

DatedEditor::DatedEditor(QWidget* parent, TankSheets& sheets) : UI_Base(parent), sheets_(sheets) {
    REEF_VALUE(bCreateNew, bCreateNew);
    REEF_VALUE(CreateTime, CreateTime);
}

DatedEditor::Frame DatedEditor::MakeFrame(TextKey title) {
    Frame frame{aquariums::MakeEditorSheet(this, kit::Header(this, title)), nullptr};
    REEF_CLICK_CLOSE(REEF_NAMED(Btn_Close, frame.sheet.close), BtnClose_CallBack);
    kit::DateButton* date = REEF_NAMED(
        Btn_EditDate, kit::DateField(frame.sheet.form, txt::DateAndTime_953, frame.sheet.fields));
    REEF_CLICK(date, BtnEditDate_CallBack);
    // ShowDate writes through date_ without a null test, so MakeFrame has to run before the first
    // date is shown.
    frame.date = date_ = date->Text();
    return frame;
}

void DatedEditor::AddButtons(const aquariums::EditorSheet& sheet) {
    const aquariums::EditorButtons buttons = aquariums::AddDeleteAndSave(sheet);
    REEF_FIELD(DelObj, buttons.deleteBox);
    REEF_CLICK(REEF_NAMED(Btn_Del, buttons.del), BtnDel_CallBack);
    REEF_CLICK_CLOSE(REEF_NAMED(Btn_Save, buttons.save), BtnSave_CallBack);
}

void DatedEditor::Open(std::shared_ptr<Data_Aquarium> tank, bool isNew) {
    // The tank and the flag are set before OpenUI, because that call ends in the derived
    // RefreshUI.
    ChildData = std::move(tank);
    bCreateNew = isNew;
    OpenUI();
}

void DatedEditor::OpenUI() {
    UI_Base::OpenUI();
    raise();
    RefreshUI();
}

void DatedEditor::ShowDate(qint64 ticks) {
    CreateTime = ticks;
    date_->setText(kit::Date(CreateTime));
}

void DatedEditor::BtnDel_CallBack() { kit::AskToDelete(this); }

void DatedEditor::BtnCancel_CallBack() {}

void DatedEditor::BtnEditDate_CallBack() { UI_Set_Date_Time::Pick(this, CreateTime); }

// Changes only CreateTime and its label; ChildData is not touched.
void DatedEditor::SetDate(qint64 In) { ShowDate(In); }
