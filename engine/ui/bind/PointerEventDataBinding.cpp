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
        .Property("used", &BaseEventData::used)
        .Method("Use", &BaseEventData::Use);
    b.Class<PointerEventData>("engine.PointerEventData")
        .Base<BaseEventData>()
        .Field("pointerId", &PointerEventData::pointerId)
        .Property("button", [](const PointerEventData& d) { return static_cast<int>(d.button); })
        .Field("position", &PointerEventData::position)
        .Field("delta", &PointerEventData::delta)
        .Field("pressPosition", &PointerEventData::pressPosition)
        .Field("clickTime", &PointerEventData::clickTime)
        .Field("clickCount", &PointerEventData::clickCount)
        .Field("eligibleForClick", &PointerEventData::eligibleForClick)
        .Field("dragging", &PointerEventData::dragging)
        .Field("useDragThreshold", &PointerEventData::useDragThreshold)
        .Property("pointerEnter", &Object<&PointerEventData::pointerEnter>)
        .Property("pointerPress", &Object<&PointerEventData::pointerPress>)
        .Property("rawPointerPress", &Object<&PointerEventData::rawPointerPress>)
        .Property("pointerDrag", &Object<&PointerEventData::pointerDrag>)
        .Property("pointerCurrentRaycast", &Object<&PointerEventData::pointerCurrentRaycast>);
}

const lua::BindingRegistrar registrar{"engine.PointerEventData", Bind};

}  // namespace
