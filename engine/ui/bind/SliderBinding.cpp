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
        .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify, {"input"})
        .Property("normalizedValue", &Slider::normalizedValue, &Slider::SetNormalizedValue)
        .Property("minValue", &Slider::minValue, &Slider::SetMinValue)
        .Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
        .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
        .Property("direction", &Slider::direction, &Slider::SetDirection)
        .Property("fillRect", [](const Slider& s) { return s.fillRect.TryGet(); }, &Slider::SetFillRect)
        .Property("handleRect", [](const Slider& s) { return s.handleRect.TryGet(); }, &Slider::SetHandleRect)
        .Property("onValueChanged", [](const Slider& s) { return s.onValueChanged; });
    b.Enum<Slider::Direction>("engine.Slider.Direction");
}

const lua::BindingRegistrar registrar{"engine.Slider", Bind};

}  // namespace
