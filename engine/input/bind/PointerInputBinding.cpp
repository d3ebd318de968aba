// engine.PointerInput: scripted presses, moves, taps and scrolls of the mouse, for headless runs and
// test scripts.

#include "engine/input/PointerInput.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Class<PointerInput>("engine.PointerInput")
        .StaticMethod("Press", [](float x, float y) { PointerInput::Current().Press(x, y); }, {"x", "y"})
        .StaticMethod("Press", [](float x, float y, int button) { PointerInput::Current().Press(x, y, button); },
                      {"x", "y", "button"})
        .StaticMethod("Move", [](float x, float y) { PointerInput::Current().Move(x, y); }, {"x", "y"})
        .StaticMethod("Release", [] { PointerInput::Current().Release(); })
        .StaticMethod("Release", [](int button) { PointerInput::Current().Release(button); }, {"button"})
        .StaticMethod("Tap", [](float x, float y) { PointerInput::Current().Tap(x, y); }, {"x", "y"})
        .StaticMethod("Scroll", [](float dx, float dy) { PointerInput::Current().Scroll(dx, dy); }, {"dx", "dy"})
        .StaticMethod("TouchDown", [](int finger, float x, float y) { PointerInput::Current().TouchDown(finger, x, y); },
                      {"finger", "x", "y"})
        .StaticMethod("TouchMove", [](int finger, float x, float y) { PointerInput::Current().TouchMove(finger, x, y); },
                      {"finger", "x", "y"})
        .StaticMethod("TouchUp", [](int finger) { PointerInput::Current().TouchUp(finger); }, {"finger"});
}

const lua::BindingRegistrar registrar{"engine.PointerInput", Bind};

}  // namespace
