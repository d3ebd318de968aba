---@meta
-- Generated from the runtime's bindings; do not edit.

---@enum engine.CanvasScaler.ScaleMode
engine.CanvasScaler.ScaleMode = {
    ConstantPixelSize = 0,
    ScaleWithScreenSize = 1,
}
