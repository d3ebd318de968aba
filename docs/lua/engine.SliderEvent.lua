---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.SliderEvent
engine.SliderEvent = {}

---@param call fun(arg1: number)
---@return number
function engine.SliderEvent:AddListener(call) end

---@param token number
---@return boolean
function engine.SliderEvent:RemoveListener(token) end

function engine.SliderEvent:RemoveAllListeners() end

---@param value number
function engine.SliderEvent:Invoke(value) end
