---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.ScrollRectEvent
engine.ScrollRectEvent = {}

---Adds a function called with the event's values on every event; returns the token that removes it.
---@param call fun(arg1: engine.Vector2)
---@return number
function engine.ScrollRectEvent:AddListener(call) end

---Removes the listener AddListener gave this token; whether there was one.
---@param token number
---@return boolean
function engine.ScrollRectEvent:RemoveListener(token) end

---Removes every listener of the event, the host's own included.
function engine.ScrollRectEvent:RemoveAllListeners() end

---Calls every listener with these values, as the control does when the event happens.
---@param arg1 engine.Vector2
function engine.ScrollRectEvent:Invoke(arg1) end
