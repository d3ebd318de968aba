#include "engine/ui/Button.h"

#include "engine/core/CloneMap.h"
#include "engine/core/FieldReader.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

namespace {
const bool buttonRegistered = ComponentRegistry::Register<Button>(&Button::ReadFields, &Button::CopyFields);
}  // namespace

bool Button::Press() {
    if (!IsInteractable() || !isActiveAndEnabled() || IsDestroyPending()) return false;
    // The event is kept alive for the call: a listener may destroy the button.
    const auto event = onClick;
    event->Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

void Button::ReadFields(Button& button, FieldReader& fields) { Selectable::ReadFields(button, fields); }

// onClick's listeners were added at run time by code that knows the original; the clone's start empty.
void Button::CopyFields(const Button& from, Button& to, const CloneMap& map) { Selectable::CopyFields(from, to, map); }

}  // namespace engine
