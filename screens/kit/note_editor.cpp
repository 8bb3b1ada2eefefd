#include "screens/kit/note_editor.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "core/tick.h"
#include "engine/bind.h"
#include "screens/kit/fields.h"
#include "screens/kit/format.h"
#include "screens/kit/list_area.h"
#include "screens/kit/metrics.h"
#include "screens/kit/select_on_focus.h"
#include "screens/kit/widgets.h"
#include "store/data_center.h"

namespace kit {

using namespace metrics;

NoteEditor::NoteEditor(QWidget* parent, TextKey titleKey) : UI_Base(parent) {
    REEF_VALUE(bCreateNew, bCreateNew);
    REEF_VALUE(bShowInAquarium, bShowInAquarium);
    REEF_VALUE(CreateTime, CreateTime);
    QFrame* card = MakePopup(this, "Panel");
    QVBoxLayout* column = Column(card, kPopupPadding, kFieldGap);
    auto* title = new MyText(card, QStringLiteral("Text_Title"), titleKey);
    title->setProperty("role", "title");
    column->addWidget(title);
    REEF_FIELD(Text_Name, WholeText(card, "section"));
    column->addWidget(Text_Name);
    DateButton* date = REEF_NAMED(Btn_EditDate, DateField(card, txt::DateAndTime_642, column));
    REEF_FIELD(Input_Date, date->Text());
    REEF_CLICK(date, BtnEditDate_CallBack);
    REEF_FIELD(Input_Note, InputField(card, txt::Note_543, InputKind::Text, column));

    column->addSpacing(kRowGap);
    FormButtons buttons = AddFormButtons(this, card, column);
    DelObj = buttons.DelObj;
    REEF_CLICK(buttons.del, BtnDel_CallBack);
    REEF_CLICK_CLOSE(buttons.close, BtnClose_CallBack);
    REEF_CLICK_CLOSE(buttons.save, BtnSave_CallBack);
}

void NoteEditor::OpenUI() {
    UI_Base::OpenUI();
    raise();
    Text_Name->setText(OwnerName());
    if (bCreateNew) {
        NoteData = std::make_shared<Data_Note>();
        CreateTime = TickNow();
        NoteData->CreateTime = CreateTime;
    } else if (NoteData) {
        CreateTime = NoteData->CreateTime;
        Input_Note->setText(QString::fromStdString(NoteData->strNote));
        Input_Note->setCursorPosition(0);
    }
    Input_Date->setText(Date(CreateTime));
    DelObj->setVisible(!bCreateNew);
    // Adding keeps the last note's text, there to be replaced; a note's own text to be changed.
    SelectAllOnFocus(Input_Note, bCreateNew);
}

void NoteEditor::SetDate(qint64 In) {
    CreateTime = In;
    Input_Date->setText(Date(CreateTime));
}

void NoteEditor::BtnSave_CallBack() {
    NoteList* notes = Notes();
    if (!notes || !NoteData) return;
    NoteData->CreateTime = CreateTime;
    NoteData->strNote = Input_Note->text().toStdString();
    // A note is appended once: saving a form twice must not list the note twice.
    if (bCreateNew && std::find(notes->begin(), notes->end(), NoteData) == notes->end())
        notes->push_back(NoteData);
    SortNotesNewestFirst(*notes);
    SaveOwner();
    RevealSaved(NoteData->nID);
    BtnClose_CallBack();
}

void NoteEditor::BtnDel_CallBack() { AskToDelete(this); }

void NoteEditor::BtnOk_CallBack() {
    NoteList* notes = Notes();
    if (!notes || !NoteData) return;
    // The note the form was opened on goes, not the first one of the same time: the picker
    // gives whole minutes, so two notes of one minute are common.
    DelNoteRecord(*notes, NoteData);
    SaveOwner();
    BtnClose_CallBack();
    CloseUI();
}

void NoteEditor::BtnCancel_CallBack() {}

}  // namespace kit
