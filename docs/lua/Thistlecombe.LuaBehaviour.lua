---@meta
-- Generated from the runtime's bindings; do not edit.

---@class Thistlecombe.LuaBehaviour : engine.Behaviour
Thistlecombe.LuaBehaviour = {}

---@param button engine.Button
---@param luaFunc function
---@param param any
function Thistlecombe.LuaBehaviour:AddClick(button, luaFunc, param) end

---@param toggle engine.Toggle
---@param luaFunc function
---@param param any
function Thistlecombe.LuaBehaviour:AddToggleListener(toggle, luaFunc, param) end

---@param dropdown engine.Dropdown
---@param luaFunc function
---@param param any
function Thistlecombe.LuaBehaviour:AddDropdownListener(dropdown, luaFunc, param) end

---@param slider engine.Slider
---@param luaFunc function
---@param param any
function Thistlecombe.LuaBehaviour:AddSliderListener(slider, luaFunc, param) end

---@param inputField engine.InputField
---@param luaFunc function
---@param param any
function Thistlecombe.LuaBehaviour:AddInputFieldListener(inputField, luaFunc, param) end

---@param button engine.Button
function Thistlecombe.LuaBehaviour:RemoveClick(button) end

---@param toggle engine.Toggle
function Thistlecombe.LuaBehaviour:RemoveToggleListener(toggle) end

---@param dropdown engine.Dropdown
function Thistlecombe.LuaBehaviour:RemoveDropdownListener(dropdown) end

---@param slider engine.Slider
function Thistlecombe.LuaBehaviour:RemoveSliderListener(slider) end

---@param inputField engine.InputField
function Thistlecombe.LuaBehaviour:RemoveInputFieldListener(inputField) end

function Thistlecombe.LuaBehaviour:ClearListener() end

---@return string[]
function Thistlecombe.LuaBehaviour:CreateStringList() end
