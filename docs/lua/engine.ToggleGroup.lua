---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.ToggleGroup : engine.Behaviour
---@field allowSwitchOff boolean
engine.ToggleGroup = {}

---@return boolean
function engine.ToggleGroup:AnyTogglesOn() end

---@return engine.Toggle[]
function engine.ToggleGroup:ActiveToggles() end

function engine.ToggleGroup:SetAllTogglesOff() end

---@param toggle engine.Toggle
function engine.ToggleGroup:NotifyToggleOn(toggle) end
