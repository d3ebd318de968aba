// engine.BaseEventData and engine.PointerEventData: what drag handlers of scripts are given.

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

using engine::BaseEventData;
using engine::GameObject;
using engine::PointerEventData;

template <engine::Handle<GameObject> PointerEventData::*Field>
GameObject* Object(const PointerEventData& data) {
    return (data.*Field).TryGet();
}

void Bind(lua::Binder& b) {
    b.Class<BaseEventData>("engine.BaseEventData")
        .Property("selectedObject", [](const BaseEventData& d) { return d.selectedObject.TryGet(); })
        .Doc("The object selected when the event happened, or nil.")
        .Property("used", &BaseEventData::used)
        .Doc("Whether a handler has used the event.")
        .Method("Use", &BaseEventData::Use)
        .Doc("Marks the event used, so that later handlers may leave it.");
    b.Class<PointerEventData>("engine.PointerEventData")
        .Base<BaseEventData>()
        .Field("pointerId", &PointerEventData::pointerId)
        .Doc("Which pointer: -1, -2, -3 the left, right and middle mouse buttons, 0 and up a finger's id.")
        .Property("button", [](const PointerEventData& d) { return static_cast<int>(d.button); })
        .Doc("The mouse button: 0 left, 1 right, 2 middle.")
        .Field("position", &PointerEventData::position)
        .Doc("Where the pointer is, in screen pixels from the bottom-left corner.")
        .Field("delta", &PointerEventData::delta)
        .Doc("How far the pointer moved since the last event, in pixels.")
        .Field("pressPosition", &PointerEventData::pressPosition)
        .Doc("Where the pointer went down, in screen pixels.")
        .Field("clickTime", &PointerEventData::clickTime)
        .Doc("Unscaled time of the last click.")
        .Field("clickCount", &PointerEventData::clickCount)
        .Doc("Clicks in quick succession, 1 for a single click.")
        .Field("eligibleForClick", &PointerEventData::eligibleForClick)
        .Doc("Whether the press has not moved far enough to be a drag.")
        .Field("dragging", &PointerEventData::dragging)
        .Doc("Whether a drag is under way.")
        .Field("useDragThreshold", &PointerEventData::useDragThreshold)
        .Doc("Whether a drag waits for the event system's pixel threshold.")
        .Property("pointerEnter", &Object<&PointerEventData::pointerEnter>)
        .Doc("The object the pointer is over, or nil.")
        .Property("pointerPress", &Object<&PointerEventData::pointerPress>)
        .Doc("The object that took the press, or nil.")
        .Property("rawPointerPress", &Object<&PointerEventData::rawPointerPress>)
        .Doc("The object hit when the pointer went down, whether it handles presses or not, or nil.")
        .Property("pointerDrag", &Object<&PointerEventData::pointerDrag>)
        .Doc("The object being dragged, or nil.")
        .Property("pointerCurrentRaycast", &Object<&PointerEventData::pointerCurrentRaycast>)
        .Doc("The object the pointer hits now, or nil.");
}

const lua::BindingRegistrar registrar{"engine.PointerEventData", Bind};

}  // namespace
