---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Toggle : engine.Selectable
---@field isOn boolean Whether the toggle is on; setting it runs onValueChanged when it changes.
---@field graphic engine.Graphic The graphic shown while the toggle is on, or nil.
---@field group engine.ToggleGroup The toggle group keeping at most one of its toggles on, or nil.
---@field onValueChanged engine.ToggleEvent The event run with the new state when it changes (engine.ToggleEvent).
engine.Toggle = {}

---Turns the toggle on or off without running onValueChanged.
---@param value boolean
function engine.Toggle:SetIsOnWithoutNotify(value) end
