---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Texture2D : engine.Object
---@field width integer Width in pixels.
---@field height integer Height in pixels.
---@field format engine.TextureFormat RGB24 or RGBA32 (engine.TextureFormat).
engine.Texture2D = {}

---A transparent RGBA texture, owned by the engine; raises an error for a side outside 1 to the largest picture size.
---
---`New(width: integer, height: integer, format: engine.TextureFormat): engine.Texture2D`: A black (RGB24) or transparent (RGBA32) texture of that format, owned by the engine. `format`: engine.TextureFormat.
---@param width integer
---@param height integer
---@return engine.Texture2D
---@overload fun(width: integer, height: integer, format: engine.TextureFormat): engine.Texture2D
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
---
---`GetPixels(x: integer, y: integer, blockWidth: integer, blockHeight: integer): engine.Color[]`: The colours of a block of pixels, rows from the bottom; raises an error unless the block lies inside the texture. `x`: left column. `y`: bottom row, from the bottom. `blockWidth`: columns in the block. `blockHeight`: rows in the block.
---@return engine.Color[]
---@overload fun(x: integer, y: integer, blockWidth: integer, blockHeight: integer): engine.Color[]
function engine.Texture2D:GetPixels() end

---The texture sampled bilinearly; edge pixels repeat beyond the outer pixel centres.
---@param u number 0 the left edge to 1 the right edge
---@param v number 0 the bottom edge to 1 the top edge
---@return engine.Color
function engine.Texture2D:GetPixelBilinear(u, v) end

---Copies a rectangle of a render texture here, its corner at (destX, destY); parts outside either picture are left out; shows once Apply is called.
---@param source engine.RenderTexture the render texture read
---@param rect engine.Rect pixels of the source from its bottom-left corner
---@param destX integer column the corner goes to
---@param destY integer row from the bottom the corner goes to
function engine.Texture2D:ReadPixels(source, rect, destX, destY) end

---The pixels as a PNG file's bytes.
---@return string
function engine.Texture2D:EncodeToPNG() end

---The pixels as a baseline JPEG file's bytes, alpha dropped.
---
---`EncodeToJPG(): string`: The pixels as a baseline JPEG file's bytes at the default quality, alpha dropped.
---@param quality integer 1 to 100, clamped
---@return string
---@overload fun(): string
function engine.Texture2D:EncodeToJPG(quality) end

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
