#pragma once
// Keyboard and pointer state of the current frame. Events are queued (by the interactive runner, a test
// or a platform layer) and applied at the input phase of the next frame, so "down this frame" is exact.
// Every engine has one (a startup system, first in the input phase: FrameOrder::kInputBegin).

#include <array>
#include <deque>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/FrameHook.h"
#include "engine/core/Vector2.h"

namespace engine {

enum class KeyCode {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,  // also the Android back button
    Space = 32,
    Delete = 127,
    Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    UpArrow = 273, DownArrow, RightArrow, LeftArrow, Insert, Home, End, PageUp, PageDown,
    RightShift = 303, LeftShift, RightControl, LeftControl,
    Mouse0 = 323, Mouse1, Mouse2,
};

// The key code named `name` ("Escape", "A", "Space"...), or None.
KeyCode KeyCodeFromName(const std::string& name);
std::string KeyCodeName(KeyCode key);

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger on the screen in the current frame.
struct Touch {
    int fingerId = 0;
    Vector2 position;       // screen pixels from the bottom-left corner
    Vector2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class Engine;

class InputState : public EngineSystem {
public:
    static constexpr int kButtons = 3;

    explicit InputState(Engine& engine);
    // The input of `engine`. Main thread only; another thread posts a function that queues its input.
    static InputState& Of(Engine& engine);

    void QueueKey(KeyCode key, bool down);
    // A press and release spread over two frames.
    void QueueKeyPress(KeyCode key);
    void QueuePointerPosition(Vector2 position);
    void QueuePointerButton(int button, bool down);
    // The scroll wheel moved by `delta` (y up); the moves of one frame add up.
    void QueueScroll(Vector2 delta);
    // Fingers on a touch screen, each by its own id. The first finger down while no other is drives
    // the mouse as well (its position and left button), so that what follows a single pointer follows
    // it; the others are touches only (the event system gives each one its own pointer).
    void QueueTouchDown(int fingerId, Vector2 position);
    void QueueTouchMove(int fingerId, Vector2 position);
    void QueueTouchUp(int fingerId);
    // What is queued after this waits for the frame after (see PointerInput::Tap).
    void QueueFrameBreak();
    // A click on the UI object at `objectPath` (a name or "/root/child", as Engine::Find takes it):
    // the input phase of its frame has the event system click it (EventSystem::Click), whatever covers
    // it on screen. This is how headless runs and tests press a button by name.
    void QueueClick(std::string objectPath);
    // The clicks of the current frame, in queue order; taken once by the engine's input phase.
    std::vector<std::string> TakeClicks() { return std::exchange(_clicks, {}); }

    // Text typed (UTF-8), applied in queue order with the other events. A frame's inputString() holds
    // the text typed in it, with '\b' for each Backspace, '\n' for each Return and '\x7f' for each
    // Delete pressed, in order.
    void QueueText(std::string text);
    const std::string& inputString() const { return _inputString; }

    // Applies the queued events of one frame: everything up to the next frame break.
    void BeginFrame();

    bool GetKey(KeyCode key) const { return _held.count(key) > 0; }
    bool GetKeyDown(KeyCode key) const { return _down.count(key) > 0; }
    bool GetKeyUp(KeyCode key) const { return _up.count(key) > 0; }
    Vector2 mousePosition() const { return _pointer; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    Vector2 mouseScrollDelta() const { return _scroll; }
    // True once any pointer event (position, button, scroll) has been applied: until then there is no
    // pointer for the event system to follow.
    bool mousePresent() const { return _mousePresent; }
    // The fingers of this frame, in the order they went down; one that went up this frame is there with
    // TouchPhase::Ended, and gone the frame after.
    const std::vector<Touch>& touches() const { return _touches; }
    int touchCount() const { return static_cast<int>(_touches.size()); }
    // The finger that drives the mouse, or -1.
    int mouseFinger() const { return _mouseFinger; }

private:
    struct Event {
        enum Kind { Key, Pointer, Button, Scroll, Click, FrameBreak, Text, TouchDown, TouchMove, TouchUp } kind;
        KeyCode key = KeyCode::None;
        bool down = false;
        Vector2 position;
        int button = 0;
        std::string target;  // of a click; the text of a Text event
    };
    // Adds what a key pressed down this frame types to inputString.
    void AppendTypedKey(KeyCode key);
    std::string _inputString;
    std::vector<std::string> _clicks;
    std::deque<Event> _queue;
    std::set<KeyCode> _held, _down, _up;
    Vector2 _pointer;
    Vector2 _scroll;
    bool _mousePresent = false;
    std::array<bool, kButtons> _buttons{}, _buttonsDown{}, _buttonsUp{};
    std::vector<Touch> _touches;
    int _mouseFinger = -1;
    FrameHook _hook;
};

// Static accessors for the current engine's input.
class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static Vector2 mousePosition();
    static Vector2 mouseScrollDelta();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static int touchCount();
    // Throws std::out_of_range for an index outside 0 to touchCount() - 1.
    static Touch GetTouch(int index);
};

}  // namespace engine
