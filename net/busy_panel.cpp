#include "net/busy_panel.h"

#include <QMetaObject>
#include <QWidget>

#include "engine/find.h"

namespace net {

void ShowBusyPanel(bool show) {
    // Found by its identifier's name under the canvas, the rule the panel registry uses, so
    // that it is reachable before the menu has built the registry. The panel operations are
    // called by name so that the overrides of OpenUI and CloseUI run.
    QWidget* panel = engine::Find(QStringLiteral("Main Camera/Canvas/UI_Wait"));
    if (panel == nullptr) return;
    QMetaObject::invokeMethod(panel, show ? "OpenUI" : "CloseUI", Qt::DirectConnection);
}

}  // namespace net
