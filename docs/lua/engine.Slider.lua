---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Slider : engine.Selectable
---@field value number
---@field normalizedValue number
---@field minValue number
---@field maxValue number
---@field wholeNumbers boolean
---@field direction engine.Slider.Direction
---@field fillRect engine.RectTransform
---@field handleRect engine.RectTransform
---@field onValueChanged engine.SliderEvent
engine.Slider = {}

---@param input number
function engine.Slider:SetValueWithoutNotify(input) end
