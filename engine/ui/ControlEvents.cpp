// The events of the UI controls and the methods of theirs that scene and prefab files may bind to
// them (EventBindings).

#include <cstdint>
#include <string>
#include <variant>

#include "engine/core/EventBindings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

using Kind = EventValueKind;
using Listener = EventBindings::Listener;

const bool events = [] {
    EventBindings::RegisterEvent<Button>("Button", "onClick", Kind::None, [](Button& b, Listener l) {
        b.onClick->AddListener([l] { l(std::monostate{}); });
    });
    EventBindings::RegisterEvent<Toggle>("Toggle", "onValueChanged", Kind::Boolean, [](Toggle& t, Listener l) {
        t.onValueChanged->AddListener([l](bool on) { l(on); });
    });
    EventBindings::RegisterEvent<Slider>("Slider", "onValueChanged", Kind::Number, [](Slider& s, Listener l) {
        s.onValueChanged->AddListener([l](float value) { l(static_cast<double>(value)); });
    });
    EventBindings::RegisterEvent<Dropdown>("Dropdown", "onValueChanged", Kind::Integer, [](Dropdown& d, Listener l) {
        d.onValueChanged->AddListener([l](int index) { l(static_cast<std::int64_t>(index)); });
    });
    EventBindings::RegisterEvent<InputField>("InputField", "onValueChanged", Kind::Text, [](InputField& f, Listener l) {
        f.onValueChanged->AddListener([l](std::string text) { l(std::move(text)); });
    });
    EventBindings::RegisterEvent<InputField>("InputField", "onEndEdit", Kind::Text, [](InputField& f, Listener l) {
        f.onEndEdit->AddListener([l](std::string text) { l(std::move(text)); });
    });
    return true;
}();

const bool methods = [] {
    EventBindings::RegisterMethod<Toggle>("Toggle", "SetIsOn", Kind::Boolean,
                                          [](Toggle& t, const EventValue& v) { t.SetIsOn(std::get<bool>(v)); });
    EventBindings::RegisterMethod<Slider>("Slider", "SetValue", Kind::Number, [](Slider& s, const EventValue& v) {
        s.SetValue(static_cast<float>(std::get<double>(v)));
    });
    EventBindings::RegisterMethod<Dropdown>("Dropdown", "SetValue", Kind::Integer, [](Dropdown& d, const EventValue& v) {
        d.SetValue(static_cast<int>(std::get<std::int64_t>(v)));
    });
    EventBindings::RegisterMethod<InputField>("InputField", "SetText", Kind::Text,
                                              [](InputField& f, const EventValue& v) { f.SetText(std::get<std::string>(v)); });
    EventBindings::RegisterMethod<Text>("Text", "SetText", Kind::Text,
                                        [](Text& t, const EventValue& v) { t.text = std::get<std::string>(v); });
    EventBindings::RegisterMethod<Selectable>("Selectable", "SetInteractable", Kind::Boolean,
                                              [](Selectable& s, const EventValue& v) { s.interactable = std::get<bool>(v); });
    EventBindings::RegisterMethod<Button>("Button", "Press", Kind::None, [](Button& b, const EventValue&) { b.Press(); });
    return true;
}();

}  // namespace

}  // namespace engine
