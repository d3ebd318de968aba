#pragma once
// Raises the events of every control in the given trees, so that the calls a scene or prefab file binds
// to them run: for the scene and prefab fuzzers and the test that replays their findings
// (tests/engine/assets/HostileInputTest.cpp). Controls switched off by earlier calls are raised too
// (a Button then refuses the press), and each value is changed so that the change events fire.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace fuzz {

inline void FuzzControlEvents(const std::vector<engine::GameObject*>& roots) {
    for (engine::GameObject* root : roots) {
        // The calls files can bind create and destroy nothing, so these stay valid throughout.
        for (auto* button : root->GetComponentsInChildren<engine::Button>(true)) button->Press();
        for (auto* toggle : root->GetComponentsInChildren<engine::Toggle>(true)) {
            toggle->SetIsOn(!toggle->isOn());
            toggle->SetIsOn(!toggle->isOn());
        }
        for (auto* slider : root->GetComponentsInChildren<engine::Slider>(true)) {
            slider->SetNormalizedValue(0.25f);
            slider->SetNormalizedValue(1.0f);
        }
        for (auto* dropdown : root->GetComponentsInChildren<engine::Dropdown>(true)) {
            dropdown->SetValue(dropdown->value() + 1);
            dropdown->SetValue(0);
        }
        for (auto* field : root->GetComponentsInChildren<engine::InputField>(true)) {
            field->SetText(field->text() + "x");
            const auto event = field->onEndEdit;
            event->Invoke(field->text());
        }
    }
}

}  // namespace fuzz
