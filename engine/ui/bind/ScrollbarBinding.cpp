// engine.Scrollbar: a scroll view's bar and its directions.

#include "engine/ui/Scrollbar.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    // Its value event is the slider's event type, bound as engine.SliderEvent.
    b.Class<Scrollbar>("engine.Scrollbar")
        .Base<Behaviour>()
        .Property("value", &Scrollbar::value, &Scrollbar::SetValue)
        .Doc("The handle's position, 0 to 1; setting it runs onValueChanged when it changes.")
        .Method("SetValueWithoutNotify", &Scrollbar::SetValueWithoutNotify, {"input"})
        .Doc("Moves the handle without running onValueChanged.", {{"input", "position, 0 to 1"}})
        .Property("size", &Scrollbar::size, &Scrollbar::SetSize)
        .Doc("The handle's share of the bar, 0 to 1.")
        .Property("direction", &Scrollbar::direction, &Scrollbar::SetDirection)
        .Doc("Which way the value grows (engine.Scrollbar.Direction).")
        .Field("interactable", &Scrollbar::interactable)
        .Doc("Whether the bar accepts input.")
        .Property("handleRect", [](const Scrollbar& s) { return s.handleRect.TryGet(); },
                  [](Scrollbar& s, RectTransform* r) { s.SetHandleRect(r); })
        .Doc("The handle's rectangle, or nil.")
        .Property("onValueChanged", [](const Scrollbar& s) { return s.onValueChanged; })
        .Doc("The event run with the new value when it changes (engine.SliderEvent).");
    b.Enum<Scrollbar::Direction>("engine.Scrollbar.Direction");
}

const lua::BindingRegistrar registrar{"engine.Scrollbar", Bind};

}  // namespace
