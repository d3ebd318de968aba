---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.HostRoutine
---@field name string
---@field started boolean
---@field isDone boolean
engine.HostRoutine = {}
