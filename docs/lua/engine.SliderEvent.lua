---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.SliderEvent
engine.SliderEvent = {}

---Adds a function called with the event's values on every event; returns the token that removes it.
---@param call fun(arg1: number)
---@return number
function engine.SliderEvent:AddListener(call) end

---Removes the listener AddListener gave this token; whether there was one.
---@param token number
---@return boolean
function engine.SliderEvent:RemoveListener(token) end

---Removes every listener of the event, the host's own included.
function engine.SliderEvent:RemoveAllListeners() end

---Calls every listener with these values, as the control does when the event happens.
---@param value number
function engine.SliderEvent:Invoke(value) end
