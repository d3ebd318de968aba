---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.TextAsset : engine.Object
---@field text string The asset's content as text.
---@field bytes string The asset's content as a byte string.
engine.TextAsset = {}
