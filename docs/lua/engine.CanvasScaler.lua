---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.CanvasScaler : engine.Behaviour
---@field uiScaleMode engine.CanvasScaler.ScaleMode
---@field scaleFactor number
---@field referenceResolution engine.Vector2
---@field screenMatchMode engine.CanvasScaler.ScreenMatchMode
---@field matchWidthOrHeight number
engine.CanvasScaler = {}
