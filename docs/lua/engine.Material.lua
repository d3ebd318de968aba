---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Material : engine.Object
---@field shader string
---@field renderQueue integer
---@field mainTexture engine.Texture2D
---@field color engine.Color
engine.Material = {}

---@param name string
---@return engine.Material
function engine.Material.New(name) end

---@param name string
---@return boolean
function engine.Material:HasProperty(name) end

---@param name string
---@return number
function engine.Material:GetFloat(name) end

---@param name string
---@param value number
function engine.Material:SetFloat(name, value) end

---@param name string
---@return engine.Color
function engine.Material:GetColor(name) end

---@param name string
---@param value engine.Color
function engine.Material:SetColor(name, value) end

---@param name string
---@return engine.Texture2D
function engine.Material:GetTexture(name) end

---@param name string
---@param texture engine.Texture2D
function engine.Material:SetTexture(name, texture) end
