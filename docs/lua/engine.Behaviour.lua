---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Behaviour : engine.Component
---@field enabled boolean Whether the component takes part in updates and events; setting it runs OnEnable or OnDisable.
---@field isActiveAndEnabled boolean Whether the component is enabled and its object active in the hierarchy.
engine.Behaviour = {}

---Starts a host routine (as TextureUtility.CaptureByCamera returns) on this behaviour, which owns the run; returns it. Raises an error for one started before or an inactive behaviour.
---@param routine engine.HostRoutine
---@return engine.HostRoutine
function engine.Behaviour:StartCoroutine(routine) end

---Stops a host routine running on this behaviour; nothing when it is not running here or is nil.
---@param routine engine.HostRoutine
function engine.Behaviour:StopCoroutine(routine) end
