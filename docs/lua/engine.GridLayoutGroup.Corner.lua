---@meta
-- Generated from the runtime's bindings; do not edit.

---@enum engine.GridLayoutGroup.Corner
engine.GridLayoutGroup.Corner = {
    UpperLeft = 0,
    UpperRight = 1,
    LowerLeft = 2,
    LowerRight = 3,
}
