#include "engine/Selectable.h"

#include "engine/CanvasGroup.h"
#include "engine/EventSystem.h"
#include "engine/FieldReader.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::IsInteractable(transform()); }

bool Selectable::MayAct(const PointerEventData& eventData) const {
    return eventData.button == PointerEventData::InputButton::Left && IsInteractable() && isActiveAndEnabled() &&
           !IsDestroyPending();
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (!MayAct(eventData)) return;
    EventSystem::current().SetSelectedGameObject(&gameObject());
}

void Selectable::ReadFields(Selectable& selectable, FieldReader& fields) { fields.Read("interactable", selectable.interactable); }

}  // namespace engine
