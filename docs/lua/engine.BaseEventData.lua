---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.BaseEventData
---@field selectedObject engine.GameObject
---@field used boolean
engine.BaseEventData = {}

function engine.BaseEventData:Use() end
