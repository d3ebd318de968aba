#pragma once
// The base of the UI controls that take pointer input (Button, Toggle, Slider): an interactable flag,
// and selection by the event system. A press of the left button on an interactable control makes its
// object the event system's selected object. Its own scene type "Selectable" has the field
// interactable, which every control reads too.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/IDeselectHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/ISelectHandler.h"
#include "engine/core/TypeName.h"

namespace engine {

class FieldReader;

class Selectable : public Behaviour, public IPointerDownHandler, public ISelectHandler, public IDeselectHandler {
public:
    ENGINE_TYPE_NAME("Selectable")

    bool interactable = true;
    // interactable, and every CanvasGroup above lets the controls below it take input.
    bool IsInteractable() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override { (void)eventData; }
    void OnDeselect(BaseEventData& eventData) override { (void)eventData; }

    static void ReadFields(Selectable& selectable, FieldReader& fields);

protected:
    // Whether a pointer event may act on the control now: left button, interactable, active and enabled.
    bool MayAct(const PointerEventData& eventData) const;
};

}  // namespace engine
