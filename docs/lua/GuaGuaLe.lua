---@meta
-- Generated from the runtime's bindings; do not edit.

---@class GuaGuaLe : engine.Behaviour
---@field brushScale integer The brush's diameter in mask pixels.
---@field OnOpened function? function(opened) called when the cover comes off (true) or on a double tap (false), or nil; setting replaces the listeners.
---@field isOpened boolean Whether the whole cover has come off.
---@field texRenderWidth integer The mask's width in pixels.
---@field texRenderHeight integer The mask's height in pixels.
---@field mask engine.Texture2D The mask texture whose alpha is the cover's opacity, or nil when the card is inert.
GuaGuaLe = {}

---Sets the cover image's texture; the mask keeps its size.
---@param tex engine.Texture2D
function GuaGuaLe:SetTexture(tex) end

---Begins a stroke at the pointer's position.
---@param data engine.PointerEventData the pointer event
function GuaGuaLe:OnPointerDown(data) end

---Ends the stroke at the pointer's position.
---@param data engine.PointerEventData the pointer event
function GuaGuaLe:OnPointerUp(data) end

---Puts the whole cover back: a new card.
function GuaGuaLe:OnClick() end

---Puts the whole cover back (false) or takes it all off (true).
---@param clear boolean true removes the cover, false restores it
function GuaGuaLe:Reset(clear) end

---The cell of a mask column and row; raises an error outside the mask or on an inert card.
---@param x integer column, 0 to texRenderWidth
---@param y integer row from the bottom, 0 to texRenderHeight
---@return GGBitMap
function GuaGuaLe:GetCell(x, y) end
