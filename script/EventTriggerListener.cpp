#include "script/EventTriggerListener.h"

#include <memory>
#include <stdexcept>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "runtime/Value.h"
#include "engine/core/ComponentRegistry.h"

namespace {
const bool registered = engine::ComponentRegistry::Register<EventTriggerListener>(nullptr, engine::CopyNothing);
}  // namespace

EventTriggerListener& EventTriggerListener::Get(engine::GameObject* go) {
    if (!go) throw std::invalid_argument("EventTriggerListener.Get needs an object, got none");
    if (auto* listener = go->GetComponent<EventTriggerListener>()) return *listener;
    return go->AddComponent<EventTriggerListener>();
}

void EventTriggerListener::CallWithObject(const lua::Function& handler) {
    if (handler.IsAlive()) handler.Call(&gameObject());
}

void EventTriggerListener::CallWithData(const lua::Function& handler, engine::PointerEventData& eventData) {
    auto copy = std::make_shared<engine::PointerEventData>(eventData);
    handler.Call(copy);
    if (copy->used()) eventData.Use();
}

void EventTriggerListener::OnPointerClick(engine::PointerEventData& eventData) {
    if (onBeginDrag.IsAlive() && onEndDrag.IsAlive() && _isDragging) return;
    EventTrigger::OnPointerClick(eventData);
    CallWithObject(onClick);
}

void EventTriggerListener::OnPointerDown(engine::PointerEventData& eventData) {
    EventTrigger::OnPointerDown(eventData);
    CallWithObject(onDown);
}

void EventTriggerListener::OnPointerEnter(engine::PointerEventData& eventData) {
    EventTrigger::OnPointerEnter(eventData);
    CallWithObject(onEnter);
}

void EventTriggerListener::OnPointerExit(engine::PointerEventData& eventData) {
    EventTrigger::OnPointerExit(eventData);
    CallWithObject(onExit);
}

void EventTriggerListener::OnPointerUp(engine::PointerEventData& eventData) {
    EventTrigger::OnPointerUp(eventData);
    CallWithObject(onUp);
}

void EventTriggerListener::OnSelect(engine::BaseEventData& eventData) {
    EventTrigger::OnSelect(eventData);
    CallWithObject(onSelect);
}

void EventTriggerListener::OnUpdateSelected(engine::BaseEventData& eventData) {
    EventTrigger::OnUpdateSelected(eventData);
    CallWithObject(onUpdateSelect);
}

void EventTriggerListener::OnBeginDrag(engine::PointerEventData& eventData) {
    EventTrigger::OnBeginDrag(eventData);
    if (!onBeginDrag.IsAlive()) return;
    _isDragging = true;
    CallWithData(onBeginDrag, eventData);
}

void EventTriggerListener::OnDrag(engine::PointerEventData& eventData) {
    EventTrigger::OnDrag(eventData);
    if (onDrag.IsAlive()) CallWithData(onDrag, eventData);
}

void EventTriggerListener::OnEndDrag(engine::PointerEventData& eventData) {
    EventTrigger::OnEndDrag(eventData);
    if (!onEndDrag.IsAlive()) return;
    _isDragging = false;
    CallWithData(onEndDrag, eventData);
}
