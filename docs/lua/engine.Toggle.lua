---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Toggle : engine.Selectable
---@field isOn boolean
---@field graphic engine.Graphic
---@field group engine.ToggleGroup
---@field onValueChanged engine.ToggleEvent
engine.Toggle = {}

---@param value boolean
function engine.Toggle:SetIsOnWithoutNotify(value) end
