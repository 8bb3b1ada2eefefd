#include "engine/back_key.h"

namespace engine {

namespace {
bool backPressed = false;
}

void PressBackKey() { backPressed = true; }

bool ConsumeBackKey() {
    const bool pressed = backPressed;
    backPressed = false;
    return pressed;
}

}  // namespace engine
