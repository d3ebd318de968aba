---@meta
-- Generated from the runtime's bindings; do not edit.

---@class RubPokerUtility : engine.Behaviour
---@field ConfirmShangXia boolean
---@field ConfirmZuoYou boolean
---@field isTurned boolean
---@field beginSlider boolean
---@field animatorShangXia engine.Animator
---@field animatorZuoYou engine.Animator
---@field matFore engine.Material
---@field matBack engine.Material
---@field matBaiBan engine.Material
RubPokerUtility = {}

---@param sprite engine.Sprite
---@param callback function
function RubPokerUtility:ReadyToRub(sprite, callback) end

function RubPokerUtility:OnQuickQuit() end

function RubPokerUtility:Hide() end

---@param tex engine.Texture2D
function RubPokerUtility:SetPokerBack(tex) end
