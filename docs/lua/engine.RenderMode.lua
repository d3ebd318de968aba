---@meta
-- Generated from the runtime's bindings; do not edit.

---@enum engine.RenderMode
engine.RenderMode = {
    ScreenSpaceOverlay = 0,
    ScreenSpaceCamera = 1,
    WorldSpace = 2,
}
