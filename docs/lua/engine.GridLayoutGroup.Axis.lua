---@meta
-- Generated from the runtime's bindings; do not edit.

---@enum engine.GridLayoutGroup.Axis
engine.GridLayoutGroup.Axis = {
    Horizontal = 0,
    Vertical = 1,
}
