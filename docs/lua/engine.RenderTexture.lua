---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.RenderTexture : engine.Object
---@field width integer Width in pixels.
---@field height integer Height in pixels.
engine.RenderTexture = {}

---A transparent black picture for a camera to draw into, owned by the engine; raises an error for a side outside 1 to the largest picture size.
---@param width integer
---@param height integer
---@return engine.RenderTexture
function engine.RenderTexture.New(width, height) end

---The straight colour at a pixel, clamped to the edge.
---@param x integer column from the left
---@param y integer row from the bottom
---@return engine.Color
function engine.RenderTexture:GetPixel(x, y) end
