/*
 * Loads a picture by name and scales it smoothly, keeping its proportions; a null picture is
 * returned unscaled.
 */
#include "shell/pictures.h"

#include "platform/resources.h"

namespace shell {

QPixmap UiPicture(const QString& name, int side) {
    QPixmap picture = platform::Picture("ui/", name.toStdString());
    if (picture.isNull()) return picture;
    return picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}  // namespace shell
