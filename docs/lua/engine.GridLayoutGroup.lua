---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.GridLayoutGroup : engine.LayoutGroup
---@field startCorner engine.GridLayoutGroup.Corner
---@field startAxis engine.GridLayoutGroup.Axis
---@field cellSize engine.Vector2
---@field spacing engine.Vector2
---@field constraint engine.GridLayoutGroup.Constraint
---@field constraintCount integer
engine.GridLayoutGroup = {}
