---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Texture2D : engine.Object
---@field width integer Width in pixels.
---@field height integer Height in pixels.
---@field format engine.TextureFormat RGB24 or RGBA32 (engine.TextureFormat).
engine.Texture2D = {}

---A transparent RGBA texture, owned by the engine; raises an error for a side outside 1 to the largest picture size.
---@param width integer
---@param height integer
---@return engine.Texture2D
function engine.Texture2D.New(width, height) end

---The colour at a pixel, clamped to the edge.
---@param x integer column from the left
---@param y integer row from the bottom
---@return engine.Color
function engine.Texture2D:GetPixel(x, y) end

---Sets a pixel's colour; it shows once Apply is called.
---@param x integer column from the left
---@param y integer row from the bottom
---@param color engine.Color
function engine.Texture2D:SetPixel(x, y, color) end

---Every pixel's colour, rows from the bottom, left to right.
---@return engine.Color[]
function engine.Texture2D:GetPixels() end

---Replaces every pixel (rows from the bottom, left to right); shows once Apply is called; raises an error unless there are width x height colours.
---@param colors engine.Color[]
function engine.Texture2D:SetPixels(colors) end

---Hands the pixels as they are now to the renderer.
function engine.Texture2D:Apply() end

---The pixels as bytes, rows from the top, 3 or 4 bytes a pixel.
---@return string
function engine.Texture2D:GetRawTextureData() end

---Replaces size, format and pixels with a decoded PNG or JPEG picture, shown at once; false, leaving the texture as it was, for bytes that do not decode.
---@param data string the picture file's bytes
---@return boolean
function engine.Texture2D:LoadImage(data) end
