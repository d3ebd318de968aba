---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Selectable : engine.Behaviour
---@field interactable boolean Whether the control accepts input.
---@field transition engine.SelectableTransition How the control shows its state: None, ColorTint, SpriteSwap or Animation (engine.SelectableTransition).
---@field targetGraphic engine.Graphic The graphic the transition tints or swaps, or nil.
---@field currentSelectionState engine.SelectionState Normal, Highlighted, Pressed, Selected or Disabled (engine.SelectionState).
---@field navigationMode engine.NavigationMode How keyboard navigation finds the next control (engine.NavigationMode).
---@field selectOnUp engine.Selectable The control selected by Up in explicit navigation, or nil.
---@field selectOnDown engine.Selectable The control selected by Down in explicit navigation, or nil.
---@field selectOnLeft engine.Selectable The control selected by Left in explicit navigation, or nil.
---@field selectOnRight engine.Selectable The control selected by Right in explicit navigation, or nil.
---@field colorMultiplier number Factor applied to the tint colours.
---@field fadeDuration number Seconds a tint change takes.
---@field normalColor engine.Color The target graphic's tint while the control is neither highlighted, pressed, selected nor disabled.
---@field highlightedColor engine.Color The target graphic's tint while the pointer is over the control.
---@field pressedColor engine.Color The target graphic's tint while the control is pressed.
---@field selectedColor engine.Color The target graphic's tint while the control is selected.
---@field disabledColor engine.Color The target graphic's tint while the control is not interactable.
---@field highlightedSprite engine.Sprite The sprite the target image shows while the pointer is over the control, or nil.
---@field pressedSprite engine.Sprite The sprite the target image shows while the control is pressed, or nil.
---@field selectedSprite engine.Sprite The sprite the target image shows while the control is selected, or nil.
---@field disabledSprite engine.Sprite The sprite the target image shows while the control is not interactable, or nil.
engine.Selectable = {}

---Whether the control and every canvas group above it accept input.
---@return boolean
function engine.Selectable:IsInteractable() end

---The control navigation moves to on Left, or nil.
---@return engine.Selectable
function engine.Selectable:FindSelectableOnLeft() end

---The control navigation moves to on Right, or nil.
---@return engine.Selectable
function engine.Selectable:FindSelectableOnRight() end

---The control navigation moves to on Up, or nil.
---@return engine.Selectable
function engine.Selectable:FindSelectableOnUp() end

---The control navigation moves to on Down, or nil.
---@return engine.Selectable
function engine.Selectable:FindSelectableOnDown() end
