---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Graphic : engine.Behaviour
---@field color engine.Color
---@field raycastTarget boolean
engine.Graphic = {}
