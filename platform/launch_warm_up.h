#pragma once
// What the first frame and its version check need that takes long to load and shows nothing,
// loaded on a thread of its own while the main thread builds the scene: the TLS library with the
// system's TLS settings, and the font configuration. Whoever needs one of them meanwhile waits
// for that thread only.
#include <thread>

namespace platform {

class LaunchWarmUp {
public:
    // Make it after the application object, and let it go before that object does: the
    // destructor waits for the thread.
    LaunchWarmUp();
    ~LaunchWarmUp();
    LaunchWarmUp(const LaunchWarmUp&) = delete;
    LaunchWarmUp& operator=(const LaunchWarmUp&) = delete;

private:
    std::thread thread_;
};

}  // namespace platform
