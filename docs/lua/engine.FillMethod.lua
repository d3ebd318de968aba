---@meta
-- Generated from the runtime's bindings; do not edit.

---@enum engine.FillMethod
engine.FillMethod = {
    Horizontal = 0,
    Vertical = 1,
    Radial90 = 2,
    Radial180 = 3,
    Radial360 = 4,
}
