---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Selectable : engine.Behaviour
---@field interactable boolean
---@field transition engine.SelectableTransition
---@field targetGraphic engine.Graphic
---@field currentSelectionState engine.SelectionState
---@field colorMultiplier number
---@field fadeDuration number
---@field normalColor engine.Color
---@field highlightedColor engine.Color
---@field pressedColor engine.Color
---@field selectedColor engine.Color
---@field disabledColor engine.Color
---@field highlightedSprite engine.Sprite
---@field pressedSprite engine.Sprite
---@field selectedSprite engine.Sprite
---@field disabledSprite engine.Sprite
engine.Selectable = {}

---@return boolean
function engine.Selectable:IsInteractable() end
