---@meta
-- Generated from the runtime's bindings; do not edit.

---@enum engine.NavigationMode
engine.NavigationMode = {
    None = 0,
    Horizontal = 1,
    Vertical = 2,
    Automatic = 3,
    Explicit = 4,
}
