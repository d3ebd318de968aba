---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Selectable : engine.Behaviour
---@field interactable boolean
---@field transition engine.SelectableTransition
---@field targetGraphic engine.Graphic
---@field currentSelectionState engine.SelectionState
---@field navigationMode engine.NavigationMode
---@field selectOnUp engine.Selectable
---@field selectOnDown engine.Selectable
---@field selectOnLeft engine.Selectable
---@field selectOnRight engine.Selectable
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

---@return engine.Selectable
function engine.Selectable:FindSelectableOnLeft() end

---@return engine.Selectable
function engine.Selectable:FindSelectableOnRight() end

---@return engine.Selectable
function engine.Selectable:FindSelectableOnUp() end

---@return engine.Selectable
function engine.Selectable:FindSelectableOnDown() end
