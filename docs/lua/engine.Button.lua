---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Button : engine.Selectable
---@field onClick engine.ButtonClickedEvent
engine.Button = {}

---@return boolean
function engine.Button:Press() end
