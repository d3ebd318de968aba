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
        .Method("SetValueWithoutNotify", &Scrollbar::SetValueWithoutNotify, {"input"})
        .Property("size", &Scrollbar::size, &Scrollbar::SetSize)
        .Property("direction", &Scrollbar::direction, &Scrollbar::SetDirection)
        .Field("interactable", &Scrollbar::interactable)
        .Property("handleRect", [](const Scrollbar& s) { return s.handleRect.TryGet(); },
                  [](Scrollbar& s, RectTransform* r) { s.SetHandleRect(r); })
        .Property("onValueChanged", [](const Scrollbar& s) { return s.onValueChanged; });
    b.Enum<Scrollbar::Direction>("engine.Scrollbar.Direction");
}

const lua::BindingRegistrar registrar{"engine.Scrollbar", Bind};

}  // namespace
