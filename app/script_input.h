#pragma once
// What a person's hands do to the window, for the script driver's `keys` and `window`: a tap
// at a control's centre (focus moves as the control's focus policy says, then the control sees
// the press and the release), key presses at the focused control, and the window's size.
#include <QString>
#include <QWidget>

namespace app {

// Presses and releases the left button at the centre of widget.
void TapCentre(QWidget* widget);

// Sends text as key presses to the focused widget, one character a key: "\t" presses Tab,
// "\n" Enter and "\\" types a backslash. False, with the reason, when no widget has focus.
bool PressKeys(const QString& text, QString* reason);

// Lets the window finish what the last events asked for (layouts, deferred placing of list
// rows, posted resizes), until the geometry of every shown widget stands still.
void SettleWindow(QWidget* root);

}  // namespace app
