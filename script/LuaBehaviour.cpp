#include "script/LuaBehaviour.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/ComponentRegistry.h"
#include "engine/Slider.h"

namespace Thistlecombe {

namespace {

const bool registered = engine::ComponentRegistry::Register<LuaBehaviour>("Thistlecombe.LuaBehaviour");

engine::Button::ButtonClickedEvent& ClickOf(engine::Button& button) { return *button.onClick; }
engine::Slider::SliderEvent& SliderChangeOf(engine::Slider& slider) { return *slider.onValueChanged; }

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

void LuaBehaviour::AddSliderListener(engine::Slider* slider, lua::Function luaFunc, lua::Value param) {
    if (!slider) return;
    const engine::Handle<engine::Slider> control(slider);
    const engine::Handle<LuaBehaviour> self(this);
    Add(_sliderDict, slider, SliderChangeOf(*slider), luaFunc, [self, luaFunc, control, param](float value) {
        if (self && self->enabled() && luaFunc.IsAlive() && control) luaFunc.Call(control.TryGet(), value, param);
    });
}

void LuaBehaviour::RemoveClick(engine::Button* button) { Remove(_buttonsDict, button, &ClickOf); }
void LuaBehaviour::RemoveSliderListener(engine::Slider* slider) { Remove(_sliderDict, slider, &SliderChangeOf); }

void LuaBehaviour::ClearListener() {
    Clear(_buttonsDict, &ClickOf);
    Clear(_sliderDict, &SliderChangeOf);
}

std::size_t LuaBehaviour::BindingCount() const {
    return _buttonsDict.size() + _toggleDict.size() + _dropdownDict.size() + _sliderDict.size() +
           _inputfieldDict.size();
}

void LuaBehaviour::OnDestroy() { ClearListener(); }

}  // namespace Thistlecombe
