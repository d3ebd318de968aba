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
        .Doc("Scripted input: moves the pointer to (x, y) and presses the left button there, in the next frame.",
             {{"x", "screen pixels from the left"}, {"y", "screen pixels from the bottom"}})
        .StaticMethod("Press", [](float x, float y, int button) { PointerInput::Current().Press(x, y, button); },
                      {"x", "y", "button"})
        .Doc("Scripted input: moves the pointer to (x, y) and presses a button there, in the next frame.",
             {{"x", "screen pixels from the left"}, {"y", "screen pixels from the bottom"},
              {"button", "0 left, 1 right, 2 middle"}})
        .StaticMethod("Move", [](float x, float y) { PointerInput::Current().Move(x, y); }, {"x", "y"})
        .Doc("Scripted input: moves the pointer to (x, y) in the next frame.",
             {{"x", "screen pixels from the left"}, {"y", "screen pixels from the bottom"}})
        .StaticMethod("Release", [] { PointerInput::Current().Release(); })
        .Doc("Scripted input: lets the left button go where the pointer is.")
        .StaticMethod("Release", [](int button) { PointerInput::Current().Release(button); }, {"button"})
        .Doc("Scripted input: lets a button go where the pointer is.", {{"button", "0 left, 1 right, 2 middle"}})
        .StaticMethod("Tap", [](float x, float y) { PointerInput::Current().Tap(x, y); }, {"x", "y"})
        .Doc("Scripted input: a left press at (x, y) in the next frame and its release in the frame after.",
             {{"x", "screen pixels from the left"}, {"y", "screen pixels from the bottom"}})
        .StaticMethod("Scroll", [](float dx, float dy) { PointerInput::Current().Scroll(dx, dy); }, {"dx", "dy"})
        .Doc("Scripted input: turns the scroll wheel where the pointer is.",
             {{"dx", "sideways turn"}, {"dy", "turn away from the user when positive"}})
        .StaticMethod("TouchDown", [](int finger, float x, float y) { PointerInput::Current().TouchDown(finger, x, y); },
                      {"finger", "x", "y"})
        .Doc("Scripted input: a finger touches the screen at (x, y); several can be down, each by its id.",
             {{"finger", "the finger's id"}, {"x", "screen pixels from the left"},
              {"y", "screen pixels from the bottom"}})
        .StaticMethod("TouchMove", [](int finger, float x, float y) { PointerInput::Current().TouchMove(finger, x, y); },
                      {"finger", "x", "y"})
        .Doc("Scripted input: a finger moves to (x, y).",
             {{"finger", "the finger's id"}, {"x", "screen pixels from the left"},
              {"y", "screen pixels from the bottom"}})
        .StaticMethod("TouchUp", [](int finger) { PointerInput::Current().TouchUp(finger); }, {"finger"})
        .Doc("Scripted input: a finger leaves the screen.", {{"finger", "the finger's id"}});
}

const lua::BindingRegistrar registrar{"engine.PointerInput", Bind};

}  // namespace
