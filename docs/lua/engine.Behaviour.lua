---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Behaviour : engine.Component
---@field enabled boolean
---@field isActiveAndEnabled boolean
engine.Behaviour = {}
