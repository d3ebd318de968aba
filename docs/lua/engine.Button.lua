---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Button : engine.Behaviour
---@field interactable boolean
---@field onClick engine.ButtonClickedEvent
engine.Button = {}

---@return boolean
function engine.Button:Press() end
