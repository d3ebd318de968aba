---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Selectable : engine.Behaviour
---@field interactable boolean
engine.Selectable = {}

---@return boolean
function engine.Selectable:IsInteractable() end
