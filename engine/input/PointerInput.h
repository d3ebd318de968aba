#pragma once
// Scripted pointer input for headless runs and tests: the mouse moved, pressed and released by calls
// instead of a window. Each call queues events on an engine's InputState; they apply at the input
// phase of the next frame, and the event system sees them there as it sees the mouse of a window.
// Positions are screen pixels from the bottom-left corner, y up. Main thread only.
//
//   engine::PointerInput pointer(InputState::Of(world.engine()));
//   pointer.Tap(100, 40);   // pressed in the next frame, released in the one after
//   world.RunFrames(2);

#include "engine/input/Input.h"
#include "engine/core/Vector2.h"

namespace engine {

class PointerInput {
public:
    explicit PointerInput(InputState& input) : _input(input) {}
    // The current engine's input (Engine::Current throws when there is none).
    static PointerInput Current();

    // Moves to (x, y) and presses `button` (0 left, 1 right, 2 middle) there.
    void Press(float x, float y, int button = 0);
    void Move(float x, float y);
    // Lets `button` go where the pointer is.
    void Release(int button = 0);
    // A left press at (x, y) in the next frame and its release in the frame after.
    void Tap(float x, float y);
    // Turns the scroll wheel by (dx, dy) at where the pointer is (y up: away from the user).
    void Scroll(float dx, float dy);
    // Fingers on the screen (InputState::QueueTouchDown): several can be down at once, each by its id.
    void TouchDown(int finger, float x, float y);
    void TouchMove(int finger, float x, float y);
    void TouchUp(int finger);

private:
    InputState& _input;
};

}  // namespace engine
