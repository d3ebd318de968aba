---@meta
-- Generated from the runtime's bindings; do not edit.

---@enum engine.CanvasScaler.ScreenMatchMode
engine.CanvasScaler.ScreenMatchMode = {
    MatchWidthOrHeight = 0,
    Expand = 1,
    Shrink = 2,
}
