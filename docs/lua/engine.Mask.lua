---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Mask : engine.Behaviour
---@field showMaskGraphic boolean
engine.Mask = {}
