---@meta
-- Generated from the runtime's bindings; do not edit.

---@enum engine.RectTransform.Edge
engine.RectTransform.Edge = {
    Left = 0,
    Right = 1,
    Top = 2,
    Bottom = 3,
}
