#include "shell/row_pool.h"

namespace shell {

void AttachLast(QWidget* w, QWidget* parent) {
    // setParent appends to the parent's children; a widget already there is moved to the end.
    if (w->parentWidget() != parent) {
        w->setParent(parent);
    } else {
        w->raise();
    }
    if (QLayout* layout = parent->layout()) {
        layout->removeWidget(w);
        layout->addWidget(w);
    }
}

void SetSiblingIndex(QWidget* w, int index) {
    QWidget* parent = w->parentWidget();
    if (!parent) return;
    // Children order: restack the later siblings above w.
    QList<QWidget*> siblings;
    for (QObject* child : parent->children()) {
        if (auto* sibling = qobject_cast<QWidget*>(child);
            sibling && sibling != w && !sibling->isWindow())
            siblings.append(sibling);
    }
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(index, w);
    for (QWidget* sibling : siblings) sibling->raise();
    if (auto* box = qobject_cast<QBoxLayout*>(parent->layout())) {
        box->removeWidget(w);
        // The layout holds only widgets; its position among them follows the children order.
        int at = 0;
        for (int i = 0; i < index; ++i) {
            if (box->indexOf(siblings[i]) >= 0) ++at;
        }
        box->insertWidget(at, w);
    }
}

void SetAsLastSibling(QWidget* w) {
    if (QWidget* parent = w->parentWidget()) AttachLast(w, parent);
}

}  // namespace shell
