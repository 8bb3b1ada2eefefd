#pragma once
// The back key (Escape on the desktop, the system back button on a phone). A press raises a
// flag that the per-frame back-key check takes on the next frame.
#include <QObject>

namespace engine {

void PressBackKey();
// True once per press: reading it lowers the flag.
bool ConsumeBackKey();

// Installed on the application: Escape and a device's back key press the back key (and go no
// further).
class BackKeyFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace engine
