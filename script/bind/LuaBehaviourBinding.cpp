// Thistlecombe.LuaBehaviour: a panel's bindings from its UI controls to script functions.

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "script/LuaBehaviour.h"

namespace Thistlecombe {

namespace {

void Bind(lua::Binder& b) {
    b.Class<LuaBehaviour>("Thistlecombe.LuaBehaviour")
        .Base<engine::Behaviour>()
        .Method("AddClick", &LuaBehaviour::AddClick, {"button", "luaFunc", "param"})
        .Doc("Calls `luaFunc`(button, param) on every click of the button, even while this component is disabled; "
             "replaces an earlier click binding of the button.",
             {{"param", "any value, handed back to luaFunc"}})
        .Method("AddToggleListener", &LuaBehaviour::AddToggleListener, {"toggle", "luaFunc", "param"})
        .Doc("Calls `luaFunc`(toggle, isOn, param) on every change of the toggle while this component is enabled.",
             {{"param", "any value, handed back to luaFunc"}})
        .Method("AddDropdownListener", &LuaBehaviour::AddDropdownListener, {"dropdown", "luaFunc", "param"})
        .Doc("Calls `luaFunc`(dropdown, index, param) on every change of the dropdown while this component is "
             "enabled.",
             {{"param", "any value, handed back to luaFunc"}})
        .Method("AddSliderListener", &LuaBehaviour::AddSliderListener, {"slider", "luaFunc", "param"})
        .Doc("Calls `luaFunc`(slider, value, param) on every change of the slider while this component is enabled.",
             {{"param", "any value, handed back to luaFunc"}})
        .Method("AddInputFieldListener", &LuaBehaviour::AddInputFieldListener, {"inputField", "luaFunc", "param"})
        .Doc("Calls `luaFunc`(inputField, text, param) on every change of the field's text while this component is "
             "enabled.",
             {{"param", "any value, handed back to luaFunc"}})
        .Method("RemoveClick", &LuaBehaviour::RemoveClick, {"button"})
        .Doc("Releases the button's click binding and removes every click listener of the button.")
        .Method("RemoveToggleListener", &LuaBehaviour::RemoveToggleListener, {"toggle"})
        .Doc("Releases the toggle's binding and removes every change listener of the toggle.")
        .Method("RemoveDropdownListener", &LuaBehaviour::RemoveDropdownListener, {"dropdown"})
        .Doc("Releases the dropdown's binding and removes every change listener of the dropdown.")
        .Method("RemoveSliderListener", &LuaBehaviour::RemoveSliderListener, {"slider"})
        .Doc("Releases the slider's binding and removes every change listener of the slider.")
        .Method("RemoveInputFieldListener", &LuaBehaviour::RemoveInputFieldListener, {"inputField"})
        .Doc("Releases the input field's binding and removes every change listener of its text.")
        .Method("ClearListener", &LuaBehaviour::ClearListener)
        .Doc("Releases every binding of every kind this component made.")
        .Method("CreateStringList", &LuaBehaviour::CreateStringList)
        .Doc("A new empty list of texts (for a dropdown's options).");
}

const lua::BindingRegistrar registrar{"Thistlecombe.LuaBehaviour", Bind};

}  // namespace

}  // namespace Thistlecombe
