---@meta
-- Generated from the runtime's bindings; do not edit.

---@enum engine.HorizontalWrapMode
engine.HorizontalWrapMode = {
    Wrap = 0,
    Overflow = 1,
}
