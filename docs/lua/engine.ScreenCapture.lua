---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.ScreenCapture
engine.ScreenCapture = {}

---@param path string
function engine.ScreenCapture.CapturePng(path) end
