#include "shell/row_pool.h"

namespace shell {

void AttachLast(QWidget* w, QWidget* parent) {
    // setParent appends to the parent's children; a widget already there is moved to the end.
    if (w->parentWidget() != parent) {
        w->setParent(parent);
    } else {
        w->raise();
    }
}

}  // namespace shell
