---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.RenderTexture : engine.Object
---@field width integer
---@field height integer
engine.RenderTexture = {}

---@param width integer
---@param height integer
---@return engine.RenderTexture
function engine.RenderTexture.New(width, height) end

---@param x integer
---@param y integer
---@return engine.Color
function engine.RenderTexture:GetPixel(x, y) end
