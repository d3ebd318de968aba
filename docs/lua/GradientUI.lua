---@meta
-- Generated from the runtime's bindings; do not edit.

---@class GradientUI : engine.Behaviour
---@field topColor engine.Color
---@field bottomColor engine.Color
GradientUI = {}
