#include "app/main/StopSignals.h"

#include <pthread.h>

#include "script/LuaManager.h"

void StopSignals::Block() {
    sigset_t set = Set();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

StopSignals::StopSignals() {
    _thread = std::thread([this] { Wait(); });
}

StopSignals::~StopSignals() {
    _stopping = true;
    pthread_kill(_thread.native_handle(), SIGUSR2);
    _thread.join();
}

sigset_t StopSignals::Set() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGUSR2);  // only to wake the thread when it is to stop
    return set;
}

void StopSignals::Wait() {
    const sigset_t set = Set();
    while (true) {
        int signal = 0;
        if (sigwait(&set, &signal) != 0) return;
        if (signal == SIGUSR2) {
            if (_stopping) return;
            continue;
        }
        _received = signal;
        Thistlecombe::LuaManager::InterruptScripts();
    }
}
