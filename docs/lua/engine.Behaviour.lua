---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Behaviour : engine.Component
---@field enabled boolean Whether the component takes part in updates and events; setting it runs OnEnable or OnDisable.
---@field isActiveAndEnabled boolean Whether the component is enabled and its object active in the hierarchy.
engine.Behaviour = {}
