---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.AnimatorController : engine.Object
---@field stateCount integer
engine.AnimatorController = {}

---@param arg1 string
---@return boolean
function engine.AnimatorController:HasState(arg1) end
