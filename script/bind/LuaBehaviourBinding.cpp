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
        .Method("AddToggleListener", &LuaBehaviour::AddToggleListener, {"toggle", "luaFunc", "param"})
        .Method("AddDropdownListener", &LuaBehaviour::AddDropdownListener, {"dropdown", "luaFunc", "param"})
        .Method("AddSliderListener", &LuaBehaviour::AddSliderListener, {"slider", "luaFunc", "param"})
        .Method("AddInputFieldListener", &LuaBehaviour::AddInputFieldListener, {"inputField", "luaFunc", "param"})
        .Method("RemoveClick", &LuaBehaviour::RemoveClick, {"button"})
        .Method("RemoveToggleListener", &LuaBehaviour::RemoveToggleListener, {"toggle"})
        .Method("RemoveDropdownListener", &LuaBehaviour::RemoveDropdownListener, {"dropdown"})
        .Method("RemoveSliderListener", &LuaBehaviour::RemoveSliderListener, {"slider"})
        .Method("RemoveInputFieldListener", &LuaBehaviour::RemoveInputFieldListener, {"inputField"})
        .Method("ClearListener", &LuaBehaviour::ClearListener)
        .Method("CreateStringList", &LuaBehaviour::CreateStringList);
}

const lua::BindingRegistrar registrar{"Thistlecombe.LuaBehaviour", Bind};

}  // namespace

}  // namespace Thistlecombe
