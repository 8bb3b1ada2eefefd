#pragma once
// The server link tells whoever listens that a transfer started or ended, so that the shell
// can show its busy panel; the link itself knows no panel.
#include <functional>

namespace net {

// One listener at a time; owner identifies it so that only it can take itself off.
void SetBusyListener(const void* owner, std::function<void(bool underWay)> listener);
void ClearBusyListener(const void* owner);
// Called by the link: true when a transfer starts, false when it ends.
void ReportBusy(bool underWay);

}  // namespace net
