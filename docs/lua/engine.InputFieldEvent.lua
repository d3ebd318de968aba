---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.InputFieldEvent
engine.InputFieldEvent = {}

---Adds a function called with the event's values on every event; returns the token that removes it.
---@param call fun(arg1: string)
---@return number
function engine.InputFieldEvent:AddListener(call) end

---Removes the listener AddListener gave this token; whether there was one.
---@param token number
---@return boolean
function engine.InputFieldEvent:RemoveListener(token) end

---Removes every listener of the event, the host's own included.
function engine.InputFieldEvent:RemoveAllListeners() end

---Calls every listener with these values, as the control does when the event happens.
---@param arg1 string
function engine.InputFieldEvent:Invoke(arg1) end
