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
        .Doc("The rectangle that moves, or nil (the scroll view then does nothing).")
        .Property("viewport", [](const ScrollRect& s) { return s.viewport.TryGet(); },
                  [](ScrollRect& s, RectTransform* r) { s.viewport = Handle<RectTransform>(r); })
        .Doc("The rectangle the content is seen through, or nil for the scroll view's own.")
        .Property("horizontalScrollbar", &ScrollRect::horizontalScrollbar, &ScrollRect::SetHorizontalScrollbar)
        .Doc("The scroll bar showing and setting the horizontal position, or nil.")
        .Property("verticalScrollbar", &ScrollRect::verticalScrollbar, &ScrollRect::SetVerticalScrollbar)
        .Doc("The scroll bar showing and setting the vertical position, or nil.")
        .Field("horizontal", &ScrollRect::horizontal)
        .Doc("Whether the content scrolls sideways.")
        .Field("vertical", &ScrollRect::vertical)
        .Doc("Whether the content scrolls up and down.")
        .Field("movementType", &ScrollRect::movementType)
        .Doc("Unrestricted, Elastic or Clamped (engine.ScrollRect.MovementType): what happens at the content's ends.")
        .Property("elasticity", &ScrollRect::elasticity, &ScrollRect::SetElasticity)
        .Doc("Roughly the seconds an Elastic content takes to spring back inside; 0 or more.")
        .Field("inertia", &ScrollRect::inertia)
        .Doc("Whether the content glides on after a drag.")
        .Property("decelerationRate", &ScrollRect::decelerationRate, &ScrollRect::SetDecelerationRate)
        .Doc("The part of its speed the gliding content keeps after a second, 0 to 1.")
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Doc("Content units a step of the scroll wheel moves.")
        .Property("velocity", &ScrollRect::velocity, &ScrollRect::SetVelocity)
        .Doc("The content's speed in units a second.")
        .Property("normalizedPosition", &ScrollRect::normalizedPosition, &ScrollRect::SetNormalizedPosition)
        .Doc("The scroll position, 0 at the left and bottom ends, 1 at the right and top ends.")
        .Property("horizontalNormalizedPosition", &ScrollRect::horizontalNormalizedPosition,
                  &ScrollRect::SetHorizontalNormalizedPosition)
        .Doc("The horizontal scroll position, 0 at the left end, 1 at the right.")
        .Property("verticalNormalizedPosition", &ScrollRect::verticalNormalizedPosition,
                  &ScrollRect::SetVerticalNormalizedPosition)
        .Doc("The vertical scroll position, 0 at the bottom end, 1 at the top.")
        .Property("onValueChanged", [](const ScrollRect& s) { return s.onValueChanged; })
        .Doc("The event run with normalizedPosition once a frame when the content has moved "
             "(engine.ScrollRectEvent).")
        .Method("StopMovement", &ScrollRect::StopMovement)
        .Doc("Stops the content gliding.");
    b.Enum<ScrollRect::MovementType>("engine.ScrollRect.MovementType");
}

const lua::BindingRegistrar registrar{"engine.ScrollRect", Bind};

}  // namespace
