---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.ToggleEvent
engine.ToggleEvent = {}

---@param call fun(arg1: boolean)
---@return number
function engine.ToggleEvent:AddListener(call) end

---@param token number
---@return boolean
function engine.ToggleEvent:RemoveListener(token) end

function engine.ToggleEvent:RemoveAllListeners() end

---@param value boolean
function engine.ToggleEvent:Invoke(value) end
