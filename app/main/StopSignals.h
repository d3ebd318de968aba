#pragma once
// SIGINT and SIGTERM, taken by a thread of their own with sigwait (every thread blocks them, so they
// never interrupt a thread in the middle of its work): the run ends at the next frame, and a script
// call that is running at that moment, a runaway loop say, is interrupted first so that the frame can
// end. Then the host closes as it always does, "Game"."OnDestroy" included. The run loop (HostRun)
// owns one for the length of the run.

#include <signal.h>

#include <atomic>
#include <thread>

class StopSignals {
public:
    // Blocks the signals in the calling thread and in every thread it starts afterwards. Call first.
    static void Block();

    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal that asked the run to stop, or 0.
    int Received() const { return _received; }

private:
    static sigset_t Set();
    void Wait();

    std::atomic<bool> _stopping{false};
    std::atomic<int> _received{0};
    std::thread _thread;
};
