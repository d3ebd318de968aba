---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.CanvasGroup : engine.Behaviour
---@field alpha number Opacity multiplied into every graphic below, 0 to 1.
---@field interactable boolean Whether the controls below accept input.
---@field blocksRaycasts boolean Whether the graphics below can be hit by the pointer.
---@field ignoreParentGroups boolean Whether canvas groups above this one are ignored.
engine.CanvasGroup = {}
