---@meta
-- Generated from the runtime's bindings; do not edit.

---@enum engine.VerticalWrapMode
engine.VerticalWrapMode = {
    Truncate = 0,
    Overflow = 1,
}
