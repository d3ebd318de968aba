// engine.Button and its click event.

#include "engine/Button.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    using Event = Button::ButtonClickedEvent;
    b.Class<Event>("engine.ButtonClickedEvent")
        .Method("AddListener", [](Event& e, std::function<void()> f) { return static_cast<double>(e.AddListener(std::move(f))); },
                {"call"})
        .Method("RemoveListener", [](Event& e, double token) { return e.RemoveListener(static_cast<std::uint64_t>(token)); },
                {"token"})
        .Method("RemoveAllListeners", &Event::RemoveAllListeners)
        .Method("Invoke", &Event::Invoke);
    b.Class<Button>("engine.Button")
        .Base<Selectable>()
        .Property("onClick", [](const Button& button) { return button.onClick; })
        .Method("Press", &Button::Press);
}

const lua::BindingRegistrar registrar{"engine.Button", Bind};

}  // namespace
