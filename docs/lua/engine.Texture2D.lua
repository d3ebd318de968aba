---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Texture2D : engine.Object
---@field width integer
---@field height integer
---@field format engine.TextureFormat
engine.Texture2D = {}

---@param width integer
---@param height integer
---@return engine.Texture2D
---@overload fun(width: integer, height: integer, format: engine.TextureFormat): engine.Texture2D
function engine.Texture2D.New(width, height) end

---@param x integer
---@param y integer
---@return engine.Color
function engine.Texture2D:GetPixel(x, y) end

---@param x integer
---@param y integer
---@param color engine.Color
function engine.Texture2D:SetPixel(x, y, color) end

---@return engine.Color[]
---@overload fun(x: integer, y: integer, blockWidth: integer, blockHeight: integer): engine.Color[]
function engine.Texture2D:GetPixels() end

---@param u number
---@param v number
---@return engine.Color
function engine.Texture2D:GetPixelBilinear(u, v) end

---@param source engine.RenderTexture
---@param rect engine.Rect
---@param destX integer
---@param destY integer
function engine.Texture2D:ReadPixels(source, rect, destX, destY) end

---@return string
function engine.Texture2D:EncodeToPNG() end

---@param quality integer
---@return string
---@overload fun(): string
function engine.Texture2D:EncodeToJPG(quality) end

---@param colors engine.Color[]
function engine.Texture2D:SetPixels(colors) end

function engine.Texture2D:Apply() end

---@return string
function engine.Texture2D:GetRawTextureData() end

---@param data string
---@return boolean
function engine.Texture2D:LoadImage(data) end
