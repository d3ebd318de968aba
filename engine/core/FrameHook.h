#pragma once
// A function that runs in one phase of every frame, for as long as its FrameHook lives:
//
//   _pollHook = engine.AddFrameHook(engine::FramePhase::Poll, [this] { PollTransfers(); });
//
// Destroying or resetting the guard removes the hook; a hook removed while its phase runs (by itself
// or by an earlier hook) does not run again, and a hook added during its phase first runs in the next
// frame. The guard may outlive its engine: removing it then does nothing. Main thread only.

#include <memory>

namespace engine {

// The phases of a frame, in the order they run (see Engine::Frame).
enum class FramePhase { Messages, Poll, Input, Update, LateUpdate, Render, EndOfFrame };

// Where a hook runs within its phase: lower first, hooks of the same place in order of addition. The
// engine's systems run before what the application adds (kApplication), in these places:
namespace FrameOrder {
inline constexpr int kWebRequests = -100;      // Poll: web requests complete
inline constexpr int kPosition = -90;          // Poll: the position service's status moves on
inline constexpr int kInputBegin = -200;       // Input: the queued input of the frame is applied
inline constexpr int kEventSystem = -100;      // Input: the UI event system
inline constexpr int kTweens = -100;           // Update: tweens advance, after the behaviours' Update
inline constexpr int kAnimators = -90;         // Update: animators advance and pose their objects, after the tweens
inline constexpr int kLayout = -200;           // Render: UI layouts are brought up to date
inline constexpr int kRenderer = -100;         // Render: cameras and the screen draw
inline constexpr int kApplication = 0;         // the default
}  // namespace FrameOrder

namespace detail {
class FrameHookTable;
}

class FrameHook {
public:
    // Holds no hook.
    FrameHook() = default;
    FrameHook(FrameHook&& other) noexcept;
    FrameHook& operator=(FrameHook&& other) noexcept;
    FrameHook(const FrameHook&) = delete;
    FrameHook& operator=(const FrameHook&) = delete;
    ~FrameHook() { Remove(); }

    // Removes the hook now (when there is one and its engine is alive); the guard then holds none.
    void Remove();
    // True while the guard holds a hook of an engine that is alive.
    bool IsActive() const;

private:
    friend class Engine;
    FrameHook(std::weak_ptr<detail::FrameHookTable> table, int token) : _table(std::move(table)), _token(token) {}

    std::weak_ptr<detail::FrameHookTable> _table;
    int _token = 0;
};

}  // namespace engine
