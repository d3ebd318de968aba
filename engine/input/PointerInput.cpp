#include "engine/input/PointerInput.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace engine {

PointerInput PointerInput::Current() { return PointerInput(InputState::Of(Engine::Current())); }

void PointerInput::Press(float x, float y, int button) {
    _input.QueuePointerPosition({x, y});
    _input.QueuePointerButton(button, true);
}

void PointerInput::Move(float x, float y) { _input.QueuePointerPosition({x, y}); }

void PointerInput::Release(int button) { _input.QueuePointerButton(button, false); }

void PointerInput::Tap(float x, float y) {
    Press(x, y);
    _input.QueueFrameBreak();
    Release();
}

void PointerInput::Scroll(float dx, float dy) { _input.QueueScroll({dx, dy}); }

void PointerInput::TouchDown(int finger, float x, float y) { _input.QueueTouchDown(finger, {x, y}); }
void PointerInput::TouchMove(int finger, float x, float y) { _input.QueueTouchMove(finger, {x, y}); }
void PointerInput::TouchUp(int finger) { _input.QueueTouchUp(finger); }

}  // namespace engine
