---@meta
-- Generated from the runtime's bindings; do not edit.

---@enum ScrollEffectTool.ScrollType
ScrollEffectTool.ScrollType = {
    Horizontal = 0,
    Vertical = 1,
}
