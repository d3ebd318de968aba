---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.LayoutRebuilder
engine.LayoutRebuilder = {}

---@param rect engine.RectTransform
function engine.LayoutRebuilder.MarkLayoutForRebuild(rect) end

---@param layoutRoot engine.RectTransform
function engine.LayoutRebuilder.ForceRebuildLayoutImmediate(layoutRoot) end
