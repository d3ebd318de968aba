---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.AnimatorController : engine.Object
---@field stateCount integer Number of named states the controller has.
engine.AnimatorController = {}

---Whether the controller has a state of that name.
---@param name string
---@return boolean
function engine.AnimatorController:HasState(name) end
