#pragma once
// The exception capture of one engine (ExceptionUtility switches it on): subscribed to the engine log's
// exception entries and to the uncaught-exception hook, and unsubscribed when the engine goes, after
// every handler in progress on another thread has returned.
//
// A failure on the main thread reaches the scripts at once; one on another thread reports to the
// statistics service and the file logger there, and its script notification is posted to the main
// thread. A script notification that fails is written to the engine log as an error, which the capture
// does not take up, so a failing handler in the scripts cannot feed itself.

#include <atomic>
#include <string>

#include "engine/core/EngineSystem.h"

namespace engine {
class Engine;
struct LogEntry;
struct UncaughtException;
}  // namespace engine

class ExceptionCapture : public engine::EngineSystem {
public:
    explicit ExceptionCapture(engine::Engine& engine) : _engine(engine) {}
    ~ExceptionCapture() override;

    // Reads the device model and subscribes, the first time only. Main thread.
    void SwitchOn();
    bool IsOn() const { return _logToken != 0; }
    // The device model read when the capture was switched on.
    const std::string& DeviceModel() const { return _deviceModel; }

private:
    void OnLog(const engine::LogEntry& entry);
    void OnUncaught(const engine::UncaughtException& error);
    // Calls "Game".`func` with `text` and `title` on the main thread: now when this is the main thread,
    // else in the next frame's message phase.
    void Notify(const char* func, std::string text, std::string title);
    static void CallScripts(const char* func, const std::string& text, const std::string& title);

    engine::Engine& _engine;
    std::string _deviceModel;
    int _logToken = 0;
    int _uncaughtToken = 0;
};
