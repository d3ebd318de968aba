---@meta
-- Generated from the runtime's bindings; do not edit.

---@enum engine.RectTransform.Axis
engine.RectTransform.Axis = {
    Horizontal = 0,
    Vertical = 1,
}
