// engine.ScrollRect: a scroll view moving its content inside a viewport; its value event and its
// movement types.

#include "engine/ui/ScrollRect.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "engine/ui/bind/UIEventBinding.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    lua::BindUIEvent<Vector2>(b, "engine.ScrollRectEvent");
    b.Class<ScrollRect>("engine.ScrollRect")
        .Base<Behaviour>()
        .Property("content", [](const ScrollRect& s) { return s.content.TryGet(); },
                  [](ScrollRect& s, RectTransform* r) { s.content = Handle<RectTransform>(r); })
        .Property("viewport", [](const ScrollRect& s) { return s.viewport.TryGet(); },
                  [](ScrollRect& s, RectTransform* r) { s.viewport = Handle<RectTransform>(r); })
        .Property("horizontalScrollbar", &ScrollRect::horizontalScrollbar, &ScrollRect::SetHorizontalScrollbar)
        .Property("verticalScrollbar", &ScrollRect::verticalScrollbar, &ScrollRect::SetVerticalScrollbar)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Property("elasticity", &ScrollRect::elasticity, &ScrollRect::SetElasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Property("decelerationRate", &ScrollRect::decelerationRate, &ScrollRect::SetDecelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Property("velocity", &ScrollRect::velocity, &ScrollRect::SetVelocity)
        .Property("normalizedPosition", &ScrollRect::normalizedPosition, &ScrollRect::SetNormalizedPosition)
        .Property("horizontalNormalizedPosition", &ScrollRect::horizontalNormalizedPosition,
                  &ScrollRect::SetHorizontalNormalizedPosition)
        .Property("verticalNormalizedPosition", &ScrollRect::verticalNormalizedPosition,
                  &ScrollRect::SetVerticalNormalizedPosition)
        .Property("onValueChanged", [](const ScrollRect& s) { return s.onValueChanged; })
        .Method("StopMovement", &ScrollRect::StopMovement);
    b.Enum<ScrollRect::MovementType>("engine.ScrollRect.MovementType");
}

const lua::BindingRegistrar registrar{"engine.ScrollRect", Bind};

}  // namespace
