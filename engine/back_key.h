#pragma once
// The back key (Escape on the desktop, the system back button on a phone). A press raises a
// flag that the per-frame back-key check takes on the next frame.
namespace engine {

void PressBackKey();
// True once per press: reading it lowers the flag.
bool ConsumeBackKey();

}  // namespace engine
