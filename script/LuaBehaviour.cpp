#include "script/LuaBehaviour.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/ui/Button.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace Thistlecombe {

namespace {

const bool registered = engine::ComponentRegistry::Register<LuaBehaviour>("Thistlecombe.LuaBehaviour", nullptr, engine::CopyNothing);

engine::Button::ButtonClickedEvent& ClickOf(engine::Button& button) { return *button.onClick; }
engine::Slider::SliderEvent& SliderChangeOf(engine::Slider& slider) { return *slider.onValueChanged; }
engine::Toggle::ToggleEvent& ToggleChangeOf(engine::Toggle& toggle) { return *toggle.onValueChanged; }
engine::Dropdown::DropdownEvent& DropdownChangeOf(engine::Dropdown& dropdown) { return *dropdown.onValueChanged; }
engine::InputField::OnChangeEvent& InputChangeOf(engine::InputField& field) { return *field.onValueChanged; }

}  // namespace

template <class Control, class Event, class Call>
void LuaBehaviour::Add(Bindings<Control>& map, Control* control, Event& event, lua::Function luaFunc, Call call) {
    std::erase_if(map, [](const Binding<Control>& b) { return !b.control; });
    if (!control || !luaFunc.IsAlive()) return;
    const engine::Handle<Control> handle(control);
    if (std::any_of(map.begin(), map.end(), [&](const Binding<Control>& b) { return b.control == handle; })) return;
    map.push_back({handle, luaFunc});
    event.AddListener(call);
}

template <class Control, class Event>
void LuaBehaviour::Remove(Bindings<Control>& map, Control* control, Event& (*eventOf)(Control&)) {
    if (!control) return;
    const engine::Handle<Control> handle(control);
    const auto it = std::find_if(map.begin(), map.end(), [&](const Binding<Control>& b) { return b.control == handle; });
    if (it == map.end()) return;
    // A call in progress keeps the function on the Lua stack until it returns; releasing the reference
    // ends the binding for every later event.
    it->luaFunc.Release();
    eventOf(*control).RemoveAllListeners();
    map.erase(it);
}

template <class Control, class Event>
void LuaBehaviour::Clear(Bindings<Control>& map, Event& (*eventOf)(Control&)) {
    for (Binding<Control>& binding : map) {
        if (!binding.luaFunc.IsAlive()) continue;
        binding.luaFunc.Release();
        if (Control* control = binding.control.TryGet()) eventOf(*control).RemoveAllListeners();
    }
    map.clear();
}

void LuaBehaviour::AddClick(engine::Button* button, lua::Function luaFunc, lua::Value param) {
    if (!button) return;
    const engine::Handle<engine::Button> control(button);
    // Clicks reach the script whether or not this component is enabled.
    Add(_buttonsDict, button, ClickOf(*button), luaFunc, [luaFunc, control, param] {
        if (luaFunc.IsAlive() && control) luaFunc.Call(control.TryGet(), param);
    });
}

// A value change reaches the script only while this component is enabled.
template <class Control, class Value, class Event>
void LuaBehaviour::AddValueListener(Bindings<Control>& map, Control* control, Event& (*eventOf)(Control&),
                                    lua::Function luaFunc, lua::Value param) {
    if (!control) return;
    const engine::Handle<Control> handle(control);
    const engine::Handle<LuaBehaviour> self(this);
    Add(map, control, eventOf(*control), luaFunc, [self, luaFunc, handle, param](Value value) {
        if (self && self->enabled() && luaFunc.IsAlive() && handle) luaFunc.Call(handle.TryGet(), value, param);
    });
}

void LuaBehaviour::AddToggleListener(engine::Toggle* toggle, lua::Function luaFunc, lua::Value param) {
    AddValueListener<engine::Toggle, bool>(_toggleDict, toggle, &ToggleChangeOf, std::move(luaFunc), std::move(param));
}
void LuaBehaviour::AddDropdownListener(engine::Dropdown* dropdown, lua::Function luaFunc, lua::Value param) {
    AddValueListener<engine::Dropdown, int>(_dropdownDict, dropdown, &DropdownChangeOf, std::move(luaFunc),
                                            std::move(param));
}
void LuaBehaviour::AddSliderListener(engine::Slider* slider, lua::Function luaFunc, lua::Value param) {
    AddValueListener<engine::Slider, float>(_sliderDict, slider, &SliderChangeOf, std::move(luaFunc), std::move(param));
}
void LuaBehaviour::AddInputFieldListener(engine::InputField* inputField, lua::Function luaFunc, lua::Value param) {
    AddValueListener<engine::InputField, std::string>(_inputfieldDict, inputField, &InputChangeOf, std::move(luaFunc),
                                                      std::move(param));
}

void LuaBehaviour::RemoveClick(engine::Button* button) { Remove(_buttonsDict, button, &ClickOf); }
void LuaBehaviour::RemoveToggleListener(engine::Toggle* toggle) { Remove(_toggleDict, toggle, &ToggleChangeOf); }
void LuaBehaviour::RemoveDropdownListener(engine::Dropdown* dropdown) {
    Remove(_dropdownDict, dropdown, &DropdownChangeOf);
}
void LuaBehaviour::RemoveSliderListener(engine::Slider* slider) { Remove(_sliderDict, slider, &SliderChangeOf); }
void LuaBehaviour::RemoveInputFieldListener(engine::InputField* inputField) {
    Remove(_inputfieldDict, inputField, &InputChangeOf);
}

void LuaBehaviour::ClearListener() {
    Clear(_buttonsDict, &ClickOf);
    Clear(_toggleDict, &ToggleChangeOf);
    Clear(_dropdownDict, &DropdownChangeOf);
    Clear(_sliderDict, &SliderChangeOf);
    Clear(_inputfieldDict, &InputChangeOf);
}

std::size_t LuaBehaviour::BindingCount() const {
    return _buttonsDict.size() + _toggleDict.size() + _dropdownDict.size() + _sliderDict.size() +
           _inputfieldDict.size();
}

void LuaBehaviour::OnDestroy() { ClearListener(); }

}  // namespace Thistlecombe
