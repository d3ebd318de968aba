#include "engine/ui/EventTrigger.h"

#include "engine/core/CloneMap.h"
#include "engine/ui/PointerEventData.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

namespace {
const bool eventTriggerRegistered = ComponentRegistry::Register<EventTrigger>(nullptr, CopyNothing);
}  // namespace

void EventTrigger::Execute(EventTriggerType id, BaseEventData& eventData) {
    // A callback may add or remove entries; the ones present when the event came are run.
    const std::vector<Entry> entries = triggers;
    for (const Entry& entry : entries)
        if (entry.eventID == id && entry.callback) entry.callback(eventData);
}

void EventTrigger::OnPointerEnter(PointerEventData& eventData) { Execute(EventTriggerType::PointerEnter, eventData); }
void EventTrigger::OnPointerExit(PointerEventData& eventData) { Execute(EventTriggerType::PointerExit, eventData); }
void EventTrigger::OnPointerDown(PointerEventData& eventData) { Execute(EventTriggerType::PointerDown, eventData); }
void EventTrigger::OnPointerUp(PointerEventData& eventData) { Execute(EventTriggerType::PointerUp, eventData); }
void EventTrigger::OnPointerClick(PointerEventData& eventData) { Execute(EventTriggerType::PointerClick, eventData); }
void EventTrigger::OnInitializePotentialDrag(PointerEventData& eventData) {
    Execute(EventTriggerType::InitializePotentialDrag, eventData);
}
void EventTrigger::OnBeginDrag(PointerEventData& eventData) { Execute(EventTriggerType::BeginDrag, eventData); }
void EventTrigger::OnDrag(PointerEventData& eventData) { Execute(EventTriggerType::Drag, eventData); }
void EventTrigger::OnEndDrag(PointerEventData& eventData) { Execute(EventTriggerType::EndDrag, eventData); }
void EventTrigger::OnScroll(PointerEventData& eventData) { Execute(EventTriggerType::Scroll, eventData); }
void EventTrigger::OnSelect(BaseEventData& eventData) { Execute(EventTriggerType::Select, eventData); }
void EventTrigger::OnDeselect(BaseEventData& eventData) { Execute(EventTriggerType::Deselect, eventData); }
void EventTrigger::OnUpdateSelected(BaseEventData& eventData) { Execute(EventTriggerType::UpdateSelected, eventData); }

}  // namespace engine
