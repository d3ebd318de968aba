---@meta
-- Generated from the runtime's bindings; do not edit.

---@enum engine.ScrollRect.MovementType
engine.ScrollRect.MovementType = {
    Unrestricted = 0,
    Elastic = 1,
    Clamped = 2,
}
