---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.ScreenCapture
engine.ScreenCapture = {}

---Draws the screen as the scene is now and writes it as a PNG file; raises an error naming the file when it cannot be written.
---@param path string
function engine.ScreenCapture.CapturePng(path) end
