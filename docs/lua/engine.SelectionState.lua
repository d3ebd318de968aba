---@meta
-- Generated from the runtime's bindings; do not edit.

---@enum engine.SelectionState
engine.SelectionState = {
    Normal = 0,
    Highlighted = 1,
    Pressed = 2,
    Selected = 3,
    Disabled = 4,
}
