/*
 * Shows tank readings one per row, each with name, value, limit mark and date. LossReadings reuses
 * its rows: Show adds some when the list outgrows them and hides the surplus, and shown_ tells how
 * many are in use.
 */
#include "screens/creatures/loss_reading_row.h"

#include <QHBoxLayout>

#include "engine/bind.h"
#include "screens/kit/format.h"
#include "screens/kit/limit_marks.h"
#include "screens/kit/metrics.h"
#include "screens/kit/widgets.h"

using namespace kit::metrics;

LossReading_Child::LossReading_Child(QWidget* parent) : engine::Behaviour(parent) {
    setObjectName("LossReading_Child");
    QHBoxLayout* row = kit::Row(this, 0, kInlineGap);
    REEF_FIELD(Text_Name, kit::Value(this, "paramname"));
    REEF_FIELD(Text_Var, kit::Value(this, "paramvalue"));
    REEF_FIELD(Text_Date, kit::Value(this, "date"));
    Text_Name->setMinimumWidth(kTypePictureSide);
    row->addWidget(Text_Name);
    row->addWidget(Text_Var);
    Obj_UpDown = kit::LimitMarks(this, row);
    row->addStretch();
    row->addWidget(Text_Date);
}

void LossReading_Child::Show(const losses::LossReading& reading) {
    Text_Name->setText(QString::fromStdString(reading.name));
    Text_Var->setText(kit::Measured(reading.reading.value));
    Text_Date->setText(kit::Date(reading.when));
    // A reading inside its band shows neither mark, whatever mark it carries.
    Obj_UpDown[0]->setVisible(reading.outOfBand && reading.reading.mark == water::Mark::Above);
    Obj_UpDown[1]->setVisible(reading.outOfBand && reading.reading.mark == water::Mark::Below);
    // Brings back a row that a shorter list had hidden.
    show();
}

void LossReadings::Show(const std::vector<losses::LossReading>& readings) {
    while (rows_.size() < readings.size()) {
        rows_.push_back(new LossReading_Child(parent_));
        layout_->addWidget(rows_.back());
    }
    // After five readings, a list of three makes no new row, fills rows 0 to 2 and hides 3 and 4.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (i < readings.size()) {
            rows_[i]->Show(readings[i]);
        } else {
            rows_[i]->hide();
        }
    }
    shown_ = static_cast<int>(readings.size());
}

// Hidden rows count as absent: with three shown, At(3) is null even if a fourth row exists.
LossReading_Child* LossReadings::At(int i) const {
    return i >= 0 && i < shown_ ? rows_[static_cast<std::size_t>(i)] : nullptr;
}
