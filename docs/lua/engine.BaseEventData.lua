---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.BaseEventData
---@field selectedObject engine.GameObject The object selected when the event happened, or nil.
---@field used boolean Whether a handler has used the event.
engine.BaseEventData = {}

---Marks the event used, so that later handlers may leave it.
function engine.BaseEventData:Use() end
