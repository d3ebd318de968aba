---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Scrollbar : engine.Behaviour
---@field value number
---@field size number
---@field direction engine.Scrollbar.Direction
---@field interactable boolean
---@field handleRect engine.RectTransform
---@field onValueChanged engine.SliderEvent
engine.Scrollbar = {}

---@param input number
function engine.Scrollbar:SetValueWithoutNotify(input) end
