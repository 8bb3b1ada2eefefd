#include "net/busy.h"

namespace net {

namespace {

struct Listener {
    const void* owner = nullptr;
    std::function<void(bool)> call;
};

Listener& Current() {
    static Listener listener;
    return listener;
}

}  // namespace

void SetBusyListener(const void* owner, std::function<void(bool underWay)> listener) {
    Current() = {owner, std::move(listener)};
}

void ClearBusyListener(const void* owner) {
    if (Current().owner == owner) Current() = {};
}

void ReportBusy(bool underWay) {
    // A copy, so that a listener that replaces itself while it runs stays alive meanwhile.
    const std::function<void(bool)> call = Current().call;
    if (call) call(underWay);
}

}  // namespace net
