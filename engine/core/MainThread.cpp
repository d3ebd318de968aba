#include "engine/core/MainThread.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
// The thread of the first engine; a default id until one is made.
std::atomic<std::thread::id> firstEngineThread{};
}  // namespace

bool IsMainThread() {
    if (Engine* current = Engine::TryCurrent()) return current->IsMainThread();
    const std::thread::id first = firstEngineThread.load(std::memory_order_acquire);
    return first == std::thread::id() || first == std::this_thread::get_id();
}

namespace detail {

void NoteEngineThread() {
    std::thread::id none;
    firstEngineThread.compare_exchange_strong(none, std::this_thread::get_id(), std::memory_order_acq_rel);
}

void MainThreadViolation(const char* what) {
    std::ostringstream thread;
    thread << std::this_thread::get_id();
    std::fprintf(stderr, "engine: %s used on thread %s, which is not the main thread; other threads hand work to the main thread with Engine::Post\n%s",
                 what ? what : "an engine object", thread.str().c_str(), Debug::CaptureStackTrace(2).c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace detail

}  // namespace engine
