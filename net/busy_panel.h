#pragma once
// The busy panel UI_Wait, shown while an account request or the version check is pending.

namespace net {

// Shows or hides the canvas's panel "UI_Wait" through its panel operations; nothing when the
// scene has no such panel.
void ShowBusyPanel(bool show);

}  // namespace net
