---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.CanvasScaler : engine.Behaviour
---@field uiScaleMode engine.CanvasScaler.ScaleMode How the canvas's scale factor is chosen (engine.CanvasScaler.ScaleMode).
---@field scaleFactor number The scale factor used in constant pixel size mode.
---@field referenceResolution engine.Vector2 The resolution the UI was laid out for, in scale-with-screen-size mode.
---@field screenMatchMode engine.CanvasScaler.ScreenMatchMode How the screen is matched against the reference resolution (engine.CanvasScaler.ScreenMatchMode).
---@field matchWidthOrHeight number Blend between matching the width (0) and the height (1) of the reference resolution.
engine.CanvasScaler = {}
