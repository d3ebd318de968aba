#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/core/FieldReader.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

namespace {
const bool selectableRegistered = ComponentRegistry::Register<Selectable>(&Selectable::ReadFields);
}  // namespace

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
