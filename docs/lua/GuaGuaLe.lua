---@meta
-- Generated from the runtime's bindings; do not edit.

---@class GuaGuaLe : engine.Behaviour
---@field brushScale integer
---@field OnOpened function?
---@field isOpened boolean
---@field texRenderWidth integer
---@field texRenderHeight integer
---@field mask engine.Texture2D
GuaGuaLe = {}

---@param tex engine.Texture2D
function GuaGuaLe:SetTexture(tex) end

---@param data engine.PointerEventData
function GuaGuaLe:OnPointerDown(data) end

---@param data engine.PointerEventData
function GuaGuaLe:OnPointerUp(data) end

function GuaGuaLe:OnClick() end

---@param clear boolean
function GuaGuaLe:Reset(clear) end

---@param x integer
---@param y integer
---@return GGBitMap
function GuaGuaLe:GetCell(x, y) end
