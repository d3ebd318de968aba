---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Graphic : engine.Behaviour
---@field color engine.Color
---@field raycastTarget boolean
---@field material engine.Material
---@field mainTexture engine.Texture2D
engine.Graphic = {}

function engine.Graphic:SetVerticesDirty() end

function engine.Graphic:SetMaterialDirty() end
