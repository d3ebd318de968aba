---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.LayoutRebuilder
engine.LayoutRebuilder = {}

---Lays out the layout that rectangle belongs to again before the next drawing.
---@param rect engine.RectTransform
function engine.LayoutRebuilder.MarkLayoutForRebuild(rect) end

---Lays out the rectangle and everything below it now.
---@param layoutRoot engine.RectTransform the rectangle to lay out
function engine.LayoutRebuilder.ForceRebuildLayoutImmediate(layoutRoot) end
