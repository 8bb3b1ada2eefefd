/*
 * Keeps one DeviceFacts for the process; SetDevice replaces it in place, so a reference from
 * Device shows the new facts.
 */
#include "platform/device.h"

#include <mutex>

namespace platform {
namespace {

std::mutex deviceMutex;
DeviceFacts& Installed() {
    static DeviceFacts facts;
    return facts;
}

}  // namespace

const DeviceFacts& Device() {
    std::lock_guard lock(deviceMutex);
    return Installed();
}

void SetDevice(DeviceFacts facts) {
    std::lock_guard lock(deviceMutex);
    Installed() = std::move(facts);
}

}  // namespace platform
