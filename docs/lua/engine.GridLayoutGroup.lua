---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.GridLayoutGroup : engine.LayoutGroup
---@field startCorner engine.GridLayoutGroup.Corner The corner the first child is placed in (engine.GridLayoutGroup.Corner).
---@field startAxis engine.GridLayoutGroup.Axis Whether rows (Horizontal) or columns (Vertical) are filled first (engine.GridLayoutGroup.Axis).
---@field cellSize engine.Vector2 The size every child is given.
---@field spacing engine.Vector2 The gap between cells, across and down.
---@field constraint engine.GridLayoutGroup.Constraint Whether the columns or rows are fixed in number, or flexible (engine.GridLayoutGroup.Constraint).
---@field constraintCount integer How many columns or rows a fixed constraint has.
engine.GridLayoutGroup = {}
