---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.InputFieldEvent
engine.InputFieldEvent = {}

---@param call fun(arg1: string)
---@return number
function engine.InputFieldEvent:AddListener(call) end

---@param token number
---@return boolean
function engine.InputFieldEvent:RemoveListener(token) end

function engine.InputFieldEvent:RemoveAllListeners() end

---@param arg1 string
function engine.InputFieldEvent:Invoke(arg1) end
