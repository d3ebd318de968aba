---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Slider : engine.Behaviour
---@field value number
---@field interactable boolean
---@field onValueChanged engine.SliderEvent
engine.Slider = {}

---@param input number
function engine.Slider:SetValueWithoutNotify(input) end
