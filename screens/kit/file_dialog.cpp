#include "screens/kit/file_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>

namespace kit {

QFileDialog* FileDialog(QWidget* owner, const QString& name, const QString& title) {
    auto* dialog = new QFileDialog(owner, title);
    dialog->setObjectName(name);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The answer buttons go in a row of their own under the fields: beside them the dialog is
    // wider than a phone-sized window, and they lie outside it.
    auto* grid = qobject_cast<QGridLayout*>(dialog->layout());
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (grid && buttons) {
        grid->removeWidget(buttons);
        buttons->setOrientation(Qt::Horizontal);
        grid->addWidget(buttons, grid->rowCount(), 0, 1, grid->columnCount());
    }
    // Still too wide: the folder's row drops its label, taking its room, and the switches of
    // the list's view.
    const QSize room = owner->window()->size();
    if (grid && dialog->minimumSizeHint().width() > room.width()) {
        for (const char* part : {"lookInLabel", "listModeButton", "detailModeButton"}) {
            if (auto* widget = dialog->findChild<QWidget*>(QString::fromLatin1(part)))
                widget->hide();
        }
        if (QLayoutItem* folderRow = grid->itemAtPosition(0, 1); folderRow && folderRow->layout()) {
            grid->removeItem(folderRow);
            grid->addItem(folderRow, 0, 0, 1, grid->columnCount());
        }
        grid->activate();
    }
    dialog->resize(dialog->sizeHint().boundedTo(room).expandedTo(dialog->minimumSizeHint()));
    return dialog;
}

}  // namespace kit
