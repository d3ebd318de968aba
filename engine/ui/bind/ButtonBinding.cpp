// engine.Button and its click event.

#include "engine/ui/Button.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "engine/ui/bind/UIEventBinding.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    lua::BindUIEvent<>(b, "engine.ButtonClickedEvent");
    b.Class<Button>("engine.Button")
        .Base<Selectable>()
        .Property("onClick", [](const Button& button) { return button.onClick; })
        .Doc("The event run on every click (engine.ButtonClickedEvent); add listeners to it.")
        .Method("Press", &Button::Press)
        .Doc("Runs onClick when the button can be pressed now (active, enabled, interactable); returns whether it "
             "ran.");
}

const lua::BindingRegistrar registrar{"engine.Button", Bind};

}  // namespace
