---@meta
-- Generated from the runtime's bindings; do not edit.

---@class GuaGuaLeUI : engine.Behaviour
GuaGuaLeUI = {}

---@param ac function?
function GuaGuaLeUI:SetGglCallback(ac) end

function GuaGuaLeUI:ResetAndOpen() end

---@param spr engine.Sprite
function GuaGuaLeUI:UpdateData(spr) end

---@param tt engine.Texture2D
function GuaGuaLeUI:SetPokerBack(tt) end
