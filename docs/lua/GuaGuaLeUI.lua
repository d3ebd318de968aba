---@meta
-- Generated from the runtime's bindings; do not edit.

---@class GuaGuaLeUI : engine.Behaviour
GuaGuaLeUI = {}

---Adds a listener to the cover's opened listeners; earlier ones stay.
---@param ac function? function(opened), or nil
function GuaGuaLeUI:SetGglCallback(ac) end

---Puts a new card in place, then shows the panel.
function GuaGuaLeUI:ResetAndOpen() end

---Shows a sprite under the cover.
---@param spr engine.Sprite the picture under the cover
function GuaGuaLeUI:UpdateData(spr) end

---Sets the cover's texture.
---@param tt engine.Texture2D the cover texture
function GuaGuaLeUI:SetPokerBack(tt) end
