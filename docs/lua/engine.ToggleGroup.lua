---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.ToggleGroup : engine.Behaviour
---@field allowSwitchOff boolean Whether a click may turn the one toggle that is on off.
engine.ToggleGroup = {}

---Whether any toggle of the group is on.
---@return boolean
function engine.ToggleGroup:AnyTogglesOn() end

---The group's toggles that are on.
---@return engine.Toggle[]
function engine.ToggleGroup:ActiveToggles() end

---Turns every toggle of the group off, allowSwitchOff or not.
function engine.ToggleGroup:SetAllTogglesOff() end

---Turns every toggle of the group but this one off.
---@param toggle engine.Toggle
function engine.ToggleGroup:NotifyToggleOn(toggle) end
