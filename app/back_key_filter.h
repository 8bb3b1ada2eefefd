#pragma once
// Maps the desktop's Escape key and a device's back key to the engine's back key.
#include <QObject>

namespace app {

class BackKeyFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace app
