---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Slider : engine.Selectable
---@field value number The slider's value, between minValue and maxValue; setting it runs onValueChanged when it changes.
---@field normalizedValue number The value as a fraction of the range, 0 to 1.
---@field minValue number The lowest value.
---@field maxValue number The highest value.
---@field wholeNumbers boolean Whether the value is kept to whole numbers.
---@field direction engine.Slider.Direction Which way the value grows (engine.Slider.Direction).
---@field fillRect engine.RectTransform The rectangle stretched to show the value, or nil.
---@field handleRect engine.RectTransform The handle's rectangle, or nil.
---@field onValueChanged engine.SliderEvent The event run with the new value when it changes (engine.SliderEvent).
engine.Slider = {}

---Sets the value without running onValueChanged.
---@param input number the new value
function engine.Slider:SetValueWithoutNotify(input) end
