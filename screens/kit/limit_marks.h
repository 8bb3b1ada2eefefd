#pragma once
// The two marks of a measured value against its parameter's limits: "▲" (Obj_Up) for a value
// above the upper limit and "▼" (Obj_Down) for one below the lower, in the theme's colours.
// They are bound to owner as the array Obj_UpDown and added to row, hidden until shown.
#include <QBoxLayout>
#include <QWidget>
#include <array>

#include "engine/behaviour.h"

namespace kit {

std::array<QWidget*, 2> LimitMarks(engine::Behaviour* owner, QBoxLayout* row);

}  // namespace kit
