---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Canvas : engine.Behaviour
---@field renderMode engine.RenderMode
---@field sortingOrder integer
---@field overrideSorting boolean
---@field scaleFactor number
---@field pixelRect engine.Rect
---@field isRootCanvas boolean
engine.Canvas = {}
