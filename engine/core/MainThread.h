#pragma once
// Which thread may touch scene objects, handles and script state: the main thread. An engine's main
// thread is the thread that made it, and the only one that runs its frames. A thread on which an engine
// is current (see Engine::Current) is that engine's main thread. A thread with no current engine is the
// main thread when it made the first engine of the process; before any engine exists, every thread is.
//
// Handles (Handle.h) check it on every use in debug builds, and so do the script runtime's state and
// function references:
//
//   engine::AssertMainThread("lua::Function::Call");
//
// Other threads hand work to the main thread with Engine::Post.

namespace engine {

// True on the main thread, as defined above.
bool IsMainThread();

namespace detail {
// Prints what was used from which thread, with the call stack, and aborts.
[[noreturn]] void MainThreadViolation(const char* what);
// Called by every engine's constructor; the first call fixes the process's main thread.
void NoteEngineThread();
}  // namespace detail

// In debug builds (NDEBUG not defined), aborts with a message naming `what` when called off the main
// thread. In release builds it does nothing.
inline void AssertMainThread(const char* what) {
#ifndef NDEBUG
    if (!IsMainThread()) detail::MainThreadViolation(what);
#else
    (void)what;
#endif
}

}  // namespace engine
