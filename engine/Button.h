#pragma once
// A UI button. A press (a tap in interactive runs, a click queued with InputState::QueueClick in
// headless ones, or Press called directly) runs onClick when the button is active, enabled and
// interactable; otherwise it does nothing. Scene files name it "Button", with the field interactable.

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/UIEvent.h"

namespace engine {

class FieldReader;

class Button : public Behaviour {
public:
    using ButtonClickedEvent = UIEvent<>;

    std::string TypeName() const override { return "Button"; }

    bool interactable = true;
    const std::shared_ptr<ButtonClickedEvent> onClick = std::make_shared<ButtonClickedEvent>();

    // Runs onClick if the button can be pressed now; returns whether it ran.
    bool Press();

    static void ReadFields(Button& button, FieldReader& fields);
};

}  // namespace engine
