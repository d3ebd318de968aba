// engine.Slider and its value event.

#include "engine/Slider.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    using Event = Slider::SliderEvent;
    b.Class<Event>("engine.SliderEvent")
        .Method("AddListener", [](Event& e, std::function<void(float)> f) { return static_cast<double>(e.AddListener(std::move(f))); },
                {"call"})
        .Method("RemoveListener", [](Event& e, double token) { return e.RemoveListener(static_cast<std::uint64_t>(token)); },
                {"token"})
        .Method("RemoveAllListeners", &Event::RemoveAllListeners)
        .Method("Invoke", &Event::Invoke, {"value"});
    b.Class<Slider>("engine.Slider")
        .Base<Behaviour>()
        .Property("value", &Slider::value, &Slider::SetValue)
        .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify, {"input"})
        .Field("interactable", &Slider::interactable)
        .Property("onValueChanged", [](const Slider& s) { return s.onValueChanged; });
}

const lua::BindingRegistrar registrar{"engine.Slider", Bind};

}  // namespace
