#pragma once
// Pictures of the shell's own controls, from the build's "ui" picture folder.
#include <QPixmap>
#include <QString>

namespace shell {

// The picture "ui/<name>" scaled to fit a square of side pixels; a null pixmap when absent.
QPixmap UiPicture(const QString& name, int side);

}  // namespace shell
