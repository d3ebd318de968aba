---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Button : engine.Selectable
---@field onClick engine.ButtonClickedEvent The event run on every click (engine.ButtonClickedEvent); add listeners to it.
engine.Button = {}

---Runs onClick when the button can be pressed now (active, enabled, interactable); returns whether it ran.
---@return boolean
function engine.Button:Press() end
