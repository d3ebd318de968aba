---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Behaviour : engine.Component
---@field enabled boolean
---@field isActiveAndEnabled boolean
engine.Behaviour = {}

---@param routine engine.HostRoutine
---@return engine.HostRoutine
function engine.Behaviour:StartCoroutine(routine) end

---@param routine engine.HostRoutine
function engine.Behaviour:StopCoroutine(routine) end
