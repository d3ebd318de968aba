---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.ScrollRectEvent
engine.ScrollRectEvent = {}

---@param call fun(arg1: engine.Vector2)
---@return number
function engine.ScrollRectEvent:AddListener(call) end

---@param token number
---@return boolean
function engine.ScrollRectEvent:RemoveListener(token) end

function engine.ScrollRectEvent:RemoveAllListeners() end

---@param arg1 engine.Vector2
function engine.ScrollRectEvent:Invoke(arg1) end
