---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.TextAsset : engine.Object
---@field text string
---@field bytes string
engine.TextAsset = {}
