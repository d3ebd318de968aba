---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Scrollbar : engine.Behaviour
---@field value number The handle's position, 0 to 1; setting it runs onValueChanged when it changes.
---@field size number The handle's share of the bar, 0 to 1.
---@field direction engine.Scrollbar.Direction Which way the value grows (engine.Scrollbar.Direction).
---@field interactable boolean Whether the bar accepts input.
---@field handleRect engine.RectTransform The handle's rectangle, or nil.
---@field onValueChanged engine.SliderEvent The event run with the new value when it changes (engine.SliderEvent).
engine.Scrollbar = {}

---Moves the handle without running onValueChanged.
---@param input number position, 0 to 1
function engine.Scrollbar:SetValueWithoutNotify(input) end
