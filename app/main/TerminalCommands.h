#pragma once
// Commands typed while running interactively: "escape" (or "back"), "pause", "resume", "quit",
// "click <object path>" (a click on that object, as a tap on it would), "tap <x> <y>" (a tap at a screen
// pixel), "drag <x1> <y1> <x2> <y2> <ms>" (pressed at the first pixel, moved frame by frame in a straight
// line to the second over that many milliseconds of real time, released there; the commands after a tap
// or a drag wait until it has ended), "type <text>", and for the simulated phone "link <url>" (the user opens a link to the app) and
// "phone {...}" (changes its settings: WeChat installed, authorisation outcome, battery, ...). Read on
// a thread of their own and applied at the start of the next frame (Apply, from the run loop's
// message-phase hook). The reader waits on standard input with a short timeout, so that stopping it
// (at the end of the run) never leaves it blocked.

#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Engine.h"

class TerminalCommands {
public:
    TerminalCommands() = default;
    TerminalCommands(const TerminalCommands&) = delete;
    TerminalCommands& operator=(const TerminalCommands&) = delete;
    ~TerminalCommands() { Stop(); }

    // Starts the reader thread.
    void Start();
    // Stops the reader thread and waits for it; idempotent.
    void Stop();
    // Applies the lines read since the last call to `engine`. Main thread.
    void Apply(engine::Engine& engine);

    // A drag read from "<x1> <y1> <x2> <y2> <ms>", or none when the text is not five numbers with a
    // duration of 0 to 60000 ms.
    struct Drag {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        double seconds = 0;
    };
    static std::optional<Drag> ParseDrag(const std::string& text);

private:
    // The drag under way: where it is going and when it started (the engine's real time).
    struct ActiveDrag {
        Drag drag;
        double started = 0;
    };
    // Moves the pointer of the drag under way (releasing it at its end); true when it did anything.
    bool AdvanceDrag(engine::Engine& engine);
    // "tap 640 360": a tap at that screen pixel (from the bottom-left corner), through the event system.
    static void Tap(engine::Engine& engine, const std::string& where);
    // "phone {"weixinAuth": "fail"}": the given keys of the simulated phone's settings change, the others
    // stay. A bad text is refused with its reason and changes nothing.
    static void EditPhone(const std::string& json);
    void Read();

    std::atomic<bool> _stop{false};
    std::thread _reader;
    std::mutex _mutex;
    std::deque<std::string> _lines;
    // The frames a tap's press and release, or a drag's release, take before the next command runs.
    static constexpr int kPointerFrames = 2;
    // Main thread: the drag under way, the frames to wait, and the lines read behind them.
    int _holdFrames = 0;
    std::optional<ActiveDrag> _drag;
    std::deque<std::string> _waiting;
};
