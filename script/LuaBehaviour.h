#pragma once
// A panel's bridge from its UI controls to script functions. A script attaches it to a panel and binds
// the panel's buttons, toggles, dropdowns, sliders and input fields to functions; each binding is
// remembered (one a control and kind) and released when it is removed, by ClearListener, or when the
// component is destroyed:
//
//   local behaviour = panel:AddComponent("LuaBehaviour")
//   behaviour:AddClick(okButton, function(button, param) ... end, {42})
//   behaviour:AddSliderListener(volume, function(slider, value, param) ... end, nil)
//
// A click reaches its function even while the component is disabled; value changes only while it is
// enabled. Removing a binding removes every listener of the control's event (also those others
// added). A function that raises goes to the engine log with its traceback; the control goes on.
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "runtime/Function.h"
#include "runtime/Value.h"
#include "engine/core/TypeName.h"

namespace engine {
class Button;
class Dropdown;
class InputField;
class Slider;
class Toggle;
}  // namespace engine

namespace Thistlecombe {

class LuaBehaviour : public engine::Behaviour {
public:
    ENGINE_TYPE_NAME("Thistlecombe.LuaBehaviour")

    // luaFunc(button, param) on every click.
    void AddClick(engine::Button* button, lua::Function luaFunc, lua::Value param);
    // luaFunc(toggle, isOn, param) on every change, while enabled.
    void AddToggleListener(engine::Toggle* toggle, lua::Function luaFunc, lua::Value param);
    // luaFunc(dropdown, index, param) on every change, while enabled.
    void AddDropdownListener(engine::Dropdown* dropdown, lua::Function luaFunc, lua::Value param);
    // luaFunc(slider, value, param) on every change, while enabled.
    void AddSliderListener(engine::Slider* slider, lua::Function luaFunc, lua::Value param);
    // luaFunc(inputField, text, param) on every change of the text, while enabled.
    void AddInputFieldListener(engine::InputField* inputField, lua::Function luaFunc, lua::Value param);

    void RemoveClick(engine::Button* button);
    void RemoveToggleListener(engine::Toggle* toggle);
    void RemoveDropdownListener(engine::Dropdown* dropdown);
    void RemoveSliderListener(engine::Slider* slider);
    void RemoveInputFieldListener(engine::InputField* inputField);

    // Releases every binding of every kind.
    void ClearListener();

    // A new empty list of texts.
    std::vector<std::string> CreateStringList() const { return {}; }

    // How many bindings of each kind there are (for tests and tools).
    std::size_t BindingCount() const;

protected:
    void OnDestroy() override;

private:
    // One kind's map: the control (by handle, so that a destroyed control is told apart from a new
    // one at the same address) and its function.
    template <class Control>
    struct Binding {
        engine::Handle<Control> control;
        lua::Function luaFunc;
    };
    template <class Control>
    using Bindings = std::vector<Binding<Control>>;

    template <class Control, class Event, class Call>
    void Add(Bindings<Control>& map, Control* control, Event& event, lua::Function luaFunc, Call call);
    template <class Control, class Value, class Event>
    void AddValueListener(Bindings<Control>& map, Control* control, Event& (*eventOf)(Control&), lua::Function luaFunc,
                          lua::Value param);
    template <class Control, class Event>
    void Remove(Bindings<Control>& map, Control* control, Event& (*eventOf)(Control&));
    template <class Control, class Event>
    void Clear(Bindings<Control>& map, Event& (*eventOf)(Control&));

    Bindings<engine::Button> _buttonsDict;
    Bindings<engine::Toggle> _toggleDict;
    Bindings<engine::Dropdown> _dropdownDict;
    Bindings<engine::Slider> _sliderDict;
    Bindings<engine::InputField> _inputfieldDict;
};

}  // namespace Thistlecombe
