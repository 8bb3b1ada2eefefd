/*
 * Shows the readings of one water test in a grid of cells. MakeGrid creates the cells once,
 * hidden; ShowTest then spreads the test's active slots over them from the first cell on and
 * clears the rest. Each cell remembers in slot_ which parameter it was last given, and that is
 * what a press reports after OpensChart has made the cell a button.
 */
#include "screens/aquariums/aquarium_view_child.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "engine/bind.h"
#include "screens/kit/format.h"
#include "screens/kit/limit_marks.h"
#include "screens/kit/metrics.h"
#include "screens/kit/press_area.h"
#include "screens/kit/widgets.h"

using namespace kit::metrics;

namespace {

constexpr int kCellsPerLine = 3;

}  // namespace

AquariumView_Child::AquariumView_Child(QWidget* parent) : engine::Behaviour(parent) {
    setAttribute(Qt::WA_StyledBackground);
    REEF_FIELD(MeObj, static_cast<QWidget*>(this));
    setProperty("role", "param");
    // The cells of a line share its width alike, whatever their figures ask for.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QVBoxLayout* column = kit::Column(this, kTightGap, 0);
    column->setContentsMargins(kInlineGap, kTightGap, kTightGap, kTightGap);
    REEF_FIELD(Text_Name, kit::Value(this, "paramname"));
    column->addWidget(Text_Name);
    auto* value = kit::Row(kTightGap);
    REEF_FIELD(Text_Var, kit::Value(this, "paramvalue"));
    value->addWidget(Text_Var);
    // Clear, called at the end of the constructor, and Show use both elements without a null test,
    // so the marks must exist before either runs.
    Obj_UpDown = kit::LimitMarks(this, value);
    value->addStretch();
    column->addLayout(value);
    Clear();
}

void AquariumView_Child::Show(const Data_CustomDefine& param, const aquariums::Reading& reading) {
    MeObj->show();
    Text_Name->setText(QString::fromStdString(param.strName));
    Text_Var->setText(reading.measured ? kit::Measured(reading.value) : QStringLiteral("-"));
    // The mark holds one value, so at most one of the two signs shows; with any other mark both
    // are hidden.
    Obj_UpDown[0]->setVisible(reading.mark == aquariums::Mark::Above);
    Obj_UpDown[1]->setVisible(reading.mark == aquariums::Mark::Below);
}

void AquariumView_Child::OpensChart(std::function<void(std::size_t)> open) {
    auto* button = REEF_NAMED(Btn_Chart, kit::PressArea(this));
    // The slot is read at the press and not captured here, because ShowTest can give the same cell
    // another parameter later.
    engine::Wire(this, button, "BtnChart_CallBack", [this, open = std::move(open)] {
        if (!isHidden()) open(slot_);
    });
}

// Leaves slot_ and the texts as they were, which is why the press handler tests isHidden before it
// uses the slot.
void AquariumView_Child::Clear() {
    MeObj->hide();
    Obj_UpDown[0]->hide();
    Obj_UpDown[1]->hide();
}

void AquariumView_Child::ShowTest(std::span<AquariumView_Child* const> cells,
                                  const std::vector<Data_CustomDefine>& set,
                                  const Data_CustomNode* test) {
    // With active slots 0, 2 and 5 and a test of four values, taken is {0, 2}: cells 0 and 1 are
    // filled and the others cleared. Slot 5 is left out because the test holds no value for it.
    const auto taken = test ? aquariums::ActiveSlots(set, test->DataList.size(), cells.size())
                            : std::vector<std::size_t>{};
    // Each cell is shown or hidden once, so that a refresh does not hide and show again the
    // cells that stay.
    for (std::size_t n = 0; n < cells.size(); ++n) {
        if (n < taken.size()) {
            const std::size_t slot = taken[n];
            cells[n]->slot_ = slot;
            cells[n]->Show(set[slot], aquariums::ReadSlot(*test, set[slot], slot));
        } else {
            cells[n]->Clear();
        }
    }
}

void AquariumView_Child::MakeGrid(QWidget* parent, QGridLayout* grid,
                                  std::span<AquariumView_Child*> cells) {
    grid->setSpacing(kTightGap);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Overwrites whatever pointer was in the span, so the caller passes empty places. The
        // cells belong to parent, which deletes them.
        cells[i] = new AquariumView_Child(parent);
        const int at = static_cast<int>(i);
        // Cell 7 goes to row 2, column 1 (7 / 3 and 7 % 3).
        grid->addWidget(cells[i], at / kCellsPerLine, at % kCellsPerLine);
    }
    for (int c = 0; c < kCellsPerLine; ++c) grid->setColumnStretch(c, 1);
}
