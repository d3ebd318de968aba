---@meta
-- Generated from the runtime's bindings; do not edit.

---@class GridCell : engine.Behaviour
---@field index integer
GridCell = {}
