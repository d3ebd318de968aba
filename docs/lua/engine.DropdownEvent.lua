---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.DropdownEvent
engine.DropdownEvent = {}

---@param call fun(arg1: integer)
---@return number
function engine.DropdownEvent:AddListener(call) end

---@param token number
---@return boolean
function engine.DropdownEvent:RemoveListener(token) end

function engine.DropdownEvent:RemoveAllListeners() end

---@param arg1 integer
function engine.DropdownEvent:Invoke(arg1) end
