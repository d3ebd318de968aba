#include "engine/Button.h"

#include "engine/FieldReader.h"

namespace engine {

bool Button::Press() {
    if (!interactable || !isActiveAndEnabled() || IsDestroyPending()) return false;
    // The event is kept alive for the call: a listener may destroy the button.
    const auto event = onClick;
    event->Invoke();
    return true;
}

void Button::ReadFields(Button& button, FieldReader& fields) { fields.Read("interactable", button.interactable); }

}  // namespace engine
