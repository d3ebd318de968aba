---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.CanvasGroup : engine.Behaviour
---@field alpha number
---@field interactable boolean
---@field blocksRaycasts boolean
---@field ignoreParentGroups boolean
engine.CanvasGroup = {}
