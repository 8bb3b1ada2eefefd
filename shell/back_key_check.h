#pragma once
// The back-key check, once per frame for the whole run: a press asks whether to quit. It does
// nothing while the panel registry does not exist (during start-up).
#include "engine/behaviour.h"

namespace shell {

// Takes this frame's back-key press; with a press and a registered dialog, asks whether to
// quit (OK quits, Cancel only closes the dialog).
void CheckBackKey();

// A component without size that stays shown, so that its per-frame step runs whichever panel
// is shown: the back-key check, then the store's notices (shell/store_notice.h). The scene
// holds one, named "BackKey".
class BackKeyCheck : public engine::Behaviour {
    Q_OBJECT
public:
    Q_INVOKABLE explicit BackKeyCheck(QWidget* parent = nullptr);

protected:
    void Update() override;
};

}  // namespace shell
