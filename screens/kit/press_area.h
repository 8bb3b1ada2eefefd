#pragma once
// A figure or a cell that opens something when pressed: a flat button laid over the whole of
// widget, following its size, so that the figure keeps its own look. The caller names and wires
// the button.
#include <QPushButton>
#include <QWidget>

namespace kit {

QPushButton* PressArea(QWidget* widget);

}  // namespace kit
