---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Canvas : engine.Behaviour
---@field renderMode engine.RenderMode How the canvas is drawn: ScreenSpaceOverlay, ScreenSpaceCamera or WorldSpace (engine.RenderMode).
---@field sortingOrder integer Drawing order among canvases: higher on top.
---@field overrideSorting boolean Whether a nested canvas sorts by its own sortingOrder instead of its parent's.
---@field scaleFactor number UI units to screen pixels; a CanvasScaler on the object sets it.
---@field pixelRect engine.Rect The screen area the canvas covers, in pixels.
---@field isRootCanvas boolean Whether no canvas is above this one.
engine.Canvas = {}
