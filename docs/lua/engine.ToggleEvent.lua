---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.ToggleEvent
engine.ToggleEvent = {}

---Adds a function called with the event's values on every event; returns the token that removes it.
---@param call fun(arg1: boolean)
---@return number
function engine.ToggleEvent:AddListener(call) end

---Removes the listener AddListener gave this token; whether there was one.
---@param token number
---@return boolean
function engine.ToggleEvent:RemoveListener(token) end

---Removes every listener of the event, the host's own included.
function engine.ToggleEvent:RemoveAllListeners() end

---Calls every listener with these values, as the control does when the event happens.
---@param value boolean
function engine.ToggleEvent:Invoke(value) end
