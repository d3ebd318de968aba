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
        .StaticProperty("width", &Screen::width)
        .StaticProperty("height", &Screen::height);
}

const lua::BindingRegistrar registrar{"engine.Screen", Bind};

}  // namespace
