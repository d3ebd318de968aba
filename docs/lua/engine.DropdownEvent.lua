---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.DropdownEvent
engine.DropdownEvent = {}

---Adds a function called with the event's values on every event; returns the token that removes it.
---@param call fun(arg1: integer)
---@return number
function engine.DropdownEvent:AddListener(call) end

---Removes the listener AddListener gave this token; whether there was one.
---@param token number
---@return boolean
function engine.DropdownEvent:RemoveListener(token) end

---Removes every listener of the event, the host's own included.
function engine.DropdownEvent:RemoveAllListeners() end

---Calls every listener with these values, as the control does when the event happens.
---@param arg1 integer
function engine.DropdownEvent:Invoke(arg1) end
