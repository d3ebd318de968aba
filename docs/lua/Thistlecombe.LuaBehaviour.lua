---@meta
-- Generated from the runtime's bindings; do not edit.

---@class Thistlecombe.LuaBehaviour : engine.Behaviour
Thistlecombe.LuaBehaviour = {}

---@param button engine.Button
---@param luaFunc function
---@param param any
function Thistlecombe.LuaBehaviour:AddClick(button, luaFunc, param) end

---@param slider engine.Slider
---@param luaFunc function
---@param param any
function Thistlecombe.LuaBehaviour:AddSliderListener(slider, luaFunc, param) end

---@param button engine.Button
function Thistlecombe.LuaBehaviour:RemoveClick(button) end

---@param slider engine.Slider
function Thistlecombe.LuaBehaviour:RemoveSliderListener(slider) end

function Thistlecombe.LuaBehaviour:ClearListener() end

---@return string[]
function Thistlecombe.LuaBehaviour.CreateStringList() end
