// engine.Screen and engine.SleepTimeout: the display and its idle sleep.

#include "engine/core/Application.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    b.Enum("engine.SleepTimeout", {{"NeverSleep", NeverSleep}, {"SystemSetting", SystemSetting}});
    b.Class<Screen>("engine.Screen")
        .StaticProperty("sleepTimeout", &Screen::sleepTimeout, &Screen::SetSleepTimeout)
        .Doc("Whether the screen may dim: engine.SleepTimeout.NeverSleep keeps it on, SystemSetting leaves it to "
             "the device.")
        .StaticProperty("width", &Screen::width)
        .Doc("The screen's width in pixels.")
        .StaticProperty("height", &Screen::height)
        .Doc("The screen's height in pixels.");
}

const lua::BindingRegistrar registrar{"engine.Screen", Bind};

}  // namespace
