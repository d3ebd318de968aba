// engine.Toggle and its value event.

#include "engine/Toggle.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    using Event = Toggle::ToggleEvent;
    b.Class<Event>("engine.ToggleEvent")
        .Method("AddListener", [](Event& e, std::function<void(bool)> f) { return static_cast<double>(e.AddListener(std::move(f))); },
                {"call"})
        .Method("RemoveListener", [](Event& e, double token) { return e.RemoveListener(static_cast<std::uint64_t>(token)); },
                {"token"})
        .Method("RemoveAllListeners", &Event::RemoveAllListeners)
        .Method("Invoke", &Event::Invoke, {"value"});
    b.Class<Toggle>("engine.Toggle")
        .Base<Selectable>()
        .Property("isOn", &Toggle::isOn, &Toggle::SetIsOn)
        .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify, {"value"})
        .Property("graphic", [](const Toggle& t) { return t.graphic.TryGet(); }, &Toggle::SetGraphic)
        .Property("group", &Toggle::group, &Toggle::SetGroup)
        .Property("onValueChanged", [](const Toggle& t) { return t.onValueChanged; });
}

const lua::BindingRegistrar registrar{"engine.Toggle", Bind};

}  // namespace
