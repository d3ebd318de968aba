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
function engine.Texture2D:GetPixels() end

---@param colors engine.Color[]
function engine.Texture2D:SetPixels(colors) end

function engine.Texture2D:Apply() end

---@return string
function engine.Texture2D:GetRawTextureData() end

---@param data string
---@return boolean
function engine.Texture2D:LoadImage(data) end
