---@meta
-- Generated from the runtime's bindings; do not edit.

---@enum engine.SelectableTransition
engine.SelectableTransition = {
    None = 0,
    ColorTint = 1,
    SpriteSwap = 2,
}
