---@meta
-- Generated from the runtime's bindings; do not edit.

---@class GridCell : engine.Behaviour
---@field index integer The data index the cell shows now; -1 while it is spare.
GridCell = {}
