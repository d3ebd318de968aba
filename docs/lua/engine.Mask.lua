---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Mask : engine.Behaviour
---@field showMaskGraphic boolean Whether the graphic that masks its children is drawn itself.
engine.Mask = {}
