/*
 * Builds one row of a maintenance log as a single button and fills it from the entry it is given.
 * The constructor makes the widgets once, a block for each part of the work; RefreshUI then writes
 * the values and shows or hides the blocks, so the same row can take another entry and be
 * refreshed again. NoteData, ChildData and Partners are set from outside before they are needed,
 * as nothing here looks them up.
 */
#include "screens/aquariums/maintenance_child.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/tick.h"
#include "engine/bind.h"
#include "screens/aquariums/tank_figures.h"
#include "screens/kit/format.h"
#include "screens/kit/metrics.h"
#include "screens/kit/row_button.h"
#include "screens/kit/widgets.h"
#include "shell/navigation.h"

using namespace kit::metrics;

namespace {

// A part of the entry: its caption, then its texts.
QHBoxLayout* Part(QWidget* part, MyText* caption) {
    QHBoxLayout* row = kit::Row(part, 0, kInlineGap);
    // The caption stays on one line, so a long text beside it wraps rather than the caption.
    caption->setWordWrap(false);
    row->addWidget(caption);
    return row;
}

}  // namespace

Maintenance_Child::Maintenance_Child(QWidget* parent) : UI_Base(parent) {
    setObjectName("Maintenance_Child");
    auto* button = REEF_NAMED(Btn_Edit, new kit::RowButton(this));
    REEF_CLICK(button, BtnEdit_CallBack);
    REEF_FIELD(Text_Date, kit::Value(button, "fieldvalue"));
    REEF_FIELD(Text_Day, kit::Value(button, "date"));
    // The blocks below appear under the date in the order in which they are added to this column.
    QVBoxLayout* column = aquariums::DatedRow(this, button, Text_Date, Text_Day);

    REEF_FIELD(Obj_Water, new QWidget(button));
    REEF_FIELD(Text_Water, kit::Value(Obj_Water, "note"));
    QHBoxLayout* water = Part(Obj_Water, kit::Caption(Obj_Water, txt::WaterChange_980, "badge"));
    // The share and its sign, side by side as they are written in both languages.
    auto* share = kit::Row(0);
    share->addWidget(Text_Water);
    QLabel* percent = kit::Value(Obj_Water, "note");
    percent->setText(QStringLiteral("%"));
    share->addWidget(percent);
    water->addLayout(share);
    water->addStretch();
    column->addWidget(Obj_Water);

    REEF_FIELD(Obj_Clear, new QWidget(button));
    REEF_FIELD(Text_Clean, kit::UserText(Obj_Clear, "note", kTitleLines));
    Part(Obj_Clear, kit::Caption(Obj_Clear, txt::Cleaning_982, "badge"))->addWidget(Text_Clean, 1);
    column->addWidget(Obj_Clear);

    REEF_FIELD(Obj_Medecine, new QWidget(button));
    REEF_FIELD(Text_MedicneName, kit::UserText(Obj_Medecine, "note", kTitleLines));
    REEF_FIELD(Text_MedicneCnt, kit::Value(Obj_Medecine, "note"));
    QHBoxLayout* medicine =
        Part(Obj_Medecine, kit::Caption(Obj_Medecine, txt::Medication_983, "badge"));
    // The name takes the spare width, which keeps the count at its own width on the right.
    medicine->addWidget(Text_MedicneName, 1);
    medicine->addWidget(Text_MedicneCnt);
    column->addWidget(Obj_Medecine);

    REEF_FIELD(ObjNote, new QWidget(button));
    REEF_FIELD(Text_Note, kit::UserText(ObjNote, "note", kNoteLines));
    kit::Row(ObjNote, 0, 0)->addWidget(Text_Note);
    column->addWidget(ObjNote);
}

void Maintenance_Child::OpenUI() {
    UI_Base::OpenUI();
    RefreshUI();
}

void Maintenance_Child::RefreshUI() {
    // Without an entry the row keeps its texts and visible blocks as they were.
    if (!NoteData) return;
    const Data_Aquarium_Maintenance& entry = *NoteData;
    // The days run from the entry's CreateTime to the moment of this call, so the figure moves on
    // only with another refresh.
    Text_Day->setText(kit::Days(DayCount(TickNow(), entry.CreateTime)));
    Text_Date->setText(kit::Date(entry.CreateTime));
    Text_Water->setText(kit::Whole(entry.nPercent));
    Text_Clean->setText(QString::fromStdString(entry.strClean));
    Text_MedicneName->setText(QString::fromStdString(entry.strMedicineName));
    Text_MedicneCnt->setText(QString::fromStdString(entry.strCnt));
    // The flags alone decide what shows: a block whose flag is off is hidden even though its label
    // was filled above.
    Obj_Water->setVisible(entry.bChangeWater);
    Obj_Clear->setVisible(entry.bClean);
    Obj_Medecine->setVisible(entry.bMedicineOn);
    ObjNote->setVisible(entry.bShowNote);
    Text_Note->setText(entry.bShowNote ? QString::fromStdString(entry.strNote) : QString());
}

void Maintenance_Child::BtnEdit_CallBack() {
    // The editor is handed the same entry object that this row shows, with its tank. Without
    // Partners a press does nothing.
    if (Partners) Partners->EditMaintenance(ChildData, NoteData);
}
