---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.RawImage : engine.Graphic
---@field texture engine.Texture2D
---@field renderTexture engine.RenderTexture
---@field uvRect engine.Rect
engine.RawImage = {}
