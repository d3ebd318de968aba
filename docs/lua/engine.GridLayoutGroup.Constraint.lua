---@meta
-- Generated from the runtime's bindings; do not edit.

---@enum engine.GridLayoutGroup.Constraint
engine.GridLayoutGroup.Constraint = {
    Flexible = 0,
    FixedColumnCount = 1,
    FixedRowCount = 2,
}
