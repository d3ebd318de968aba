---@meta
-- Generated from the runtime's bindings; do not edit.

---@class Thistlecombe.LuaBehaviour : engine.Behaviour
Thistlecombe.LuaBehaviour = {}

---Calls `luaFunc`(button, param) on every click of the button, even while this component is disabled; replaces an earlier click binding of the button.
---@param button engine.Button
---@param luaFunc function
---@param param any any value, handed back to luaFunc
function Thistlecombe.LuaBehaviour:AddClick(button, luaFunc, param) end

---Calls `luaFunc`(toggle, isOn, param) on every change of the toggle while this component is enabled.
---@param toggle engine.Toggle
---@param luaFunc function
---@param param any any value, handed back to luaFunc
function Thistlecombe.LuaBehaviour:AddToggleListener(toggle, luaFunc, param) end

---Calls `luaFunc`(dropdown, index, param) on every change of the dropdown while this component is enabled.
---@param dropdown engine.Dropdown
---@param luaFunc function
---@param param any any value, handed back to luaFunc
function Thistlecombe.LuaBehaviour:AddDropdownListener(dropdown, luaFunc, param) end

---Calls `luaFunc`(slider, value, param) on every change of the slider while this component is enabled.
---@param slider engine.Slider
---@param luaFunc function
---@param param any any value, handed back to luaFunc
function Thistlecombe.LuaBehaviour:AddSliderListener(slider, luaFunc, param) end

---Calls `luaFunc`(inputField, text, param) on every change of the field's text while this component is enabled.
---@param inputField engine.InputField
---@param luaFunc function
---@param param any any value, handed back to luaFunc
function Thistlecombe.LuaBehaviour:AddInputFieldListener(inputField, luaFunc, param) end

---Releases the button's click binding and removes every click listener of the button.
---@param button engine.Button
function Thistlecombe.LuaBehaviour:RemoveClick(button) end

---Releases the toggle's binding and removes every change listener of the toggle.
---@param toggle engine.Toggle
function Thistlecombe.LuaBehaviour:RemoveToggleListener(toggle) end

---Releases the dropdown's binding and removes every change listener of the dropdown.
---@param dropdown engine.Dropdown
function Thistlecombe.LuaBehaviour:RemoveDropdownListener(dropdown) end

---Releases the slider's binding and removes every change listener of the slider.
---@param slider engine.Slider
function Thistlecombe.LuaBehaviour:RemoveSliderListener(slider) end

---Releases the input field's binding and removes every change listener of its text.
---@param inputField engine.InputField
function Thistlecombe.LuaBehaviour:RemoveInputFieldListener(inputField) end

---Releases every binding of every kind this component made.
function Thistlecombe.LuaBehaviour:ClearListener() end

---A new empty list of texts (for a dropdown's options).
---@return string[]
function Thistlecombe.LuaBehaviour:CreateStringList() end
