#pragma once
// A file dialog of the app's own look, for the folders and files that a screen asks the user
// for.
#include <QFileDialog>
#include <QString>

namespace kit {

// A dialog named name with the title title over owner's window, no larger than that window,
// which may be phone-sized; it goes when closed. The caller sets what it asks for and opens it.
QFileDialog* FileDialog(QWidget* owner, const QString& name, const QString& title);

}  // namespace kit
