---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Material : engine.Object
---@field shader string What the renderer does with the properties: "UI/Default", or "UI/AlphaMask" (opacity times the alpha of "_RendTex"); raises an error for another.
---@field renderQueue integer Drawing order among a canvas's graphics after hierarchy order, lower first; raises an error outside 0 to 5000.
---@field mainTexture engine.Texture2D The main texture ("_MainTex"), or nil.
---@field color engine.Color The colour ("_Color") that multiplies the vertex colours.
engine.Material = {}

---A new material of that name, owned by the engine.
---@param name string
---@return engine.Material
function engine.Material.New(name) end

---Whether the material has a float, colour or texture property of that name.
---@param name string
---@return boolean
function engine.Material:HasProperty(name) end

---The float property of that name; 0 when absent.
---@param name string
---@return number
function engine.Material:GetFloat(name) end

---Sets the float property of that name.
---@param name string
---@param value number
function engine.Material:SetFloat(name, value) end

---The colour property of that name; white when absent.
---@param name string
---@return engine.Color
function engine.Material:GetColor(name) end

---Sets the colour property of that name ("_Color" is the main colour).
---@param name string
---@param value engine.Color
function engine.Material:SetColor(name, value) end

---The texture property of that name, or nil.
---@param name string
---@return engine.Texture2D
function engine.Material:GetTexture(name) end

---Sets the texture property of that name ("_MainTex" is the main texture).
---@param name string
---@param texture engine.Texture2D the texture, or nil
function engine.Material:SetTexture(name, texture) end
