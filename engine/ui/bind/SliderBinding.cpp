// engine.Slider, its direction and its value event.

#include "engine/ui/Slider.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "engine/ui/bind/UIEventBinding.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    lua::BindUIEvent<float>(b, "engine.SliderEvent", {"value"});
    b.Class<Slider>("engine.Slider")
        .Base<Selectable>()
        .Property("value", &Slider::value, &Slider::SetValue)
        .Doc("The slider's value, between minValue and maxValue; setting it runs onValueChanged when it changes.")
        .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify, {"input"})
        .Doc("Sets the value without running onValueChanged.", {{"input", "the new value"}})
        .Property("normalizedValue", &Slider::normalizedValue, &Slider::SetNormalizedValue)
        .Doc("The value as a fraction of the range, 0 to 1.")
        .Property("minValue", &Slider::minValue, &Slider::SetMinValue)
        .Doc("The lowest value.")
        .Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
        .Doc("The highest value.")
        .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
        .Doc("Whether the value is kept to whole numbers.")
        .Property("direction", &Slider::direction, &Slider::SetDirection)
        .Doc("Which way the value grows (engine.Slider.Direction).")
        .Property("fillRect", [](const Slider& s) { return s.fillRect.TryGet(); }, &Slider::SetFillRect)
        .Doc("The rectangle stretched to show the value, or nil.")
        .Property("handleRect", [](const Slider& s) { return s.handleRect.TryGet(); }, &Slider::SetHandleRect)
        .Doc("The handle's rectangle, or nil.")
        .Property("onValueChanged", [](const Slider& s) { return s.onValueChanged; })
        .Doc("The event run with the new value when it changes (engine.SliderEvent).");
    b.Enum<Slider::Direction>("engine.Slider.Direction");
}

const lua::BindingRegistrar registrar{"engine.Slider", Bind};

}  // namespace
