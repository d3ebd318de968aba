---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.RectMask2D : engine.Behaviour
engine.RectMask2D = {}
