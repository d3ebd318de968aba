#pragma once
// A UI button. A click of the left button over it (through the event system: a tap or mouse click in
// interactive runs, PointerInput or InputState::QueueClick in headless ones), or Press called
// directly, runs onClick when the button is active, enabled and interactable (CanvasGroups above it
// included); otherwise it does nothing. Scene files name it "Button", with the field interactable.

#include <memory>
#include <string>

#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/ISubmitHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"
#include "engine/core/TypeName.h"

namespace engine {

class CloneMap;
class FieldReader;

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    using ButtonClickedEvent = UIEvent<>;

    ENGINE_TYPE_NAME("Button")

    const std::shared_ptr<ButtonClickedEvent> onClick = std::make_shared<ButtonClickedEvent>();

    // Runs onClick if the button can be pressed now; returns whether it ran.
    bool Press();

    void OnPointerClick(PointerEventData& eventData) override;
    // Return while the button is selected presses it.
    void OnSubmit(BaseEventData& eventData) override;

    static void ReadFields(Button& button, FieldReader& fields);
    static void CopyFields(const Button& from, Button& to, const CloneMap& map);
};

}  // namespace engine
