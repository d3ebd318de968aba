---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Graphic : engine.Behaviour
---@field color engine.Color The graphic's colour, multiplied into its vertices.
---@field raycastTarget boolean Whether the pointer can hit the graphic.
---@field material engine.Material The material the graphic is drawn with, or nil for the default.
---@field mainTexture engine.Texture2D The texture the graphic draws, or nil.
engine.Graphic = {}

---Rebuilds the graphic's mesh before it is next drawn.
function engine.Graphic:SetVerticesDirty() end

---Takes the material's changes into the next drawing.
function engine.Graphic:SetMaterialDirty() end
