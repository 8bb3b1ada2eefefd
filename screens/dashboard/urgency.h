#pragma once
// How urgent a consumable's reminder looks: its days-left label and its bar take green above
// half of the interval left, amber above a fifth, red at a fifth or less and when overdue.
#include <QLabel>

#include "engine/controls.h"

namespace consumables {

void ShowUrgency(QLabel* daysLeft, engine::ProgressFill* bar);

}  // namespace consumables
