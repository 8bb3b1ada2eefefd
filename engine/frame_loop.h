#pragma once
// The frame loop: a 60 Hz timer in the app, explicit frames in the script driver. A frame runs
// the pending Start() steps, then Update() of every shown component, then resumes the tasks
// whose waits are over, then the functions queued with RunLater.
#include <QObject>
#include <cstdint>
#include <functional>

namespace engine {

class FrameLoop {
public:
    static FrameLoop& Instance();

    void RunFrame();
    void StartTimer(int hz = 60);  // the app; the driver calls RunFrame itself
    void StopTimer();
    std::int64_t FrameCount() const;

    // Runs fn at the end of the next frame, never inside the current call.
    void RunLater(std::function<void()> fn);
    // Tasks that have not finished yet (the driver's idle waits for none).
    int PendingTasks() const;
    // Functions queued with RunLater that have not run yet.
    int PendingLater() const;
    // At exit: ends every waiting task without resuming it (its frame and locals are
    // destroyed) and drops the queued functions.
    void CancelPending();
};

}  // namespace engine
