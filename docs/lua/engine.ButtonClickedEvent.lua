---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.ButtonClickedEvent
engine.ButtonClickedEvent = {}

---Adds a function called with the event's values on every event; returns the token that removes it.
---@param call fun()
---@return number
function engine.ButtonClickedEvent:AddListener(call) end

---Removes the listener AddListener gave this token; whether there was one.
---@param token number
---@return boolean
function engine.ButtonClickedEvent:RemoveListener(token) end

---Removes every listener of the event, the host's own included.
function engine.ButtonClickedEvent:RemoveAllListeners() end

---Calls every listener with these values, as the control does when the event happens.
function engine.ButtonClickedEvent:Invoke() end
