---@meta
-- Generated from the runtime's bindings; do not edit.

---@class RubPokerUtility : engine.Behaviour
---@field ConfirmShangXia boolean Whether the up-down peel is the chosen direction; setting it shows or hides that view.
---@field ConfirmZuoYou boolean Whether the left-right peel is the chosen direction; setting it shows or hides that view.
---@field isTurned boolean True once the reveal is over or finishing by itself; input is then ignored.
---@field beginSlider boolean True while a peel drag is in progress.
---@field animatorShangXia engine.Animator The animator of the up-down view (states Idle, Rub and Turn).
---@field animatorZuoYou engine.Animator The animator of the left-right view (states Idle, Rub and Turn).
---@field matFore engine.Material The card face's material; ReadyToRub gives it a copy of the face picture.
---@field matBack engine.Material The card back's material.
---@field matBaiBan engine.Material The white overlay's material; its "_Color" fades out after the turn.
RubPokerUtility = {}

---Shows a new reveal of the card face; callback (no arguments) runs once when the reveal ends.
---@param sprite engine.Sprite the card's face, or nil to keep the current one
---@param callback function
function RubPokerUtility:ReadyToRub(sprite, callback) end

---Ends the reveal at once: the card turns over and the callback runs.
function RubPokerUtility:OnQuickQuit() end

---Deactivates the squeeze's own object.
function RubPokerUtility:Hide() end

---Sets the card back's picture (matBack's main texture).
---@param tex engine.Texture2D
function RubPokerUtility:SetPokerBack(tex) end
