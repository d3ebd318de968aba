---@meta
-- Generated from the runtime's bindings; do not edit.

---@enum GridType
GridType = {
    Horizontal = 0,
    Vertival = 1,
}
