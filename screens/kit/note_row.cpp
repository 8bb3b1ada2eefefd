/*
 * Lays out one dated note in a grid and fills its labels from NoteData. The constructor only
 * builds the widgets; OpenUI leads to RefreshUI, which reads the record, so NoteData must be set
 * before the row is opened.
 */
#include "screens/kit/note_row.h"

#include <QGridLayout>

#include "core/tick.h"
#include "engine/bind.h"
#include "screens/kit/format.h"
#include "screens/kit/metrics.h"
#include "screens/kit/widgets.h"

namespace kit {

using namespace metrics;

NoteRow::NoteRow(QWidget* parent) : UI_Base(parent) {
    REEF_VALUE(bShowInAquarium, bShowInAquarium);
    setObjectName(QStringLiteral("NoteRow"));
    setAttribute(Qt::WA_StyledBackground);
    setProperty("role", "row");
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(kCardPadding, kGap, kInlineGap, kGap);
    grid->setHorizontalSpacing(kRowGap);
    grid->setVerticalSpacing(kTightGap);
    REEF_FIELD(Text_Date, Value(this, "date"));
    REEF_FIELD(Text_Day, Value(this, "date"));
    REEF_FIELD(Text_Info, WholeText(this, "fieldvalue"));
    REEF_FIELD(EditObj, IconButton(this, "edit", "flat"));
    REEF_CLICK(EditObj, BtnEdit_CallBack);
    auto* ago = Row(0);
    ago->addStretch();
    ago->addLayout(Around(this, txt::Ago_641, Text_Day, "date"));
    grid->addWidget(Text_Date, 0, 0);
    grid->addLayout(ago, 0, 1);
    // The button spans both grid rows and keeps to the top, so it stays put when a long note makes
    // the row taller.
    grid->addWidget(EditObj, 0, 2, 2, 1, Qt::AlignTop);
    grid->addWidget(Text_Info, 1, 0, 1, 2);
    grid->setColumnStretch(0, 1);
}

void NoteRow::OpenUI() {
    UI_Base::OpenUI();
    RefreshUI();
}

void NoteRow::RefreshUI() {
    // Without a note the labels keep the text they had.
    if (!NoteData) return;
    // The age is counted from the present moment, so it stands still until the next refresh.
    Text_Day->setText(DayWords(::DayCount(TickNow(), NoteData->CreateTime)));
    Text_Date->setText(Date(NoteData->CreateTime));
    Text_Info->setText(QString::fromStdString(NoteData->strNote));
}

void NoteRow::BtnEdit_CallBack() {}

}  // namespace kit
