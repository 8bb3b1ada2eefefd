/*
 * Creates the pair of limit marks as children of owner, hidden, and places them in the given row.
 * The order is fixed: index 0 is above and index 1 is below, both in the bound array and in the
 * returned one.
 */
#include "screens/kit/limit_marks.h"

#include "engine/bind.h"
#include "screens/kit/widgets.h"

namespace kit {

std::array<QWidget*, 2> LimitMarks(engine::Behaviour* owner, QBoxLayout* row) {
    QLabel* above = Value(owner, "above");
    above->setText(QStringLiteral("▲"));
    above->setObjectName("Obj_Up");
    QLabel* below = Value(owner, "below");
    below->setText(QStringLiteral("▼"));
    below->setObjectName("Obj_Down");
    const std::array<QWidget*, 2> marks{above, below};
    engine::BindArray(owner, "Obj_UpDown", marks);
    for (QWidget* mark : marks) {
        row->addWidget(mark);
        mark->hide();
    }
    return marks;
}

}  // namespace kit
