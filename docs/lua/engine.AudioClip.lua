---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.AudioClip : engine.Object
---@field length number
---@field channels integer
---@field frequency integer
---@field samples number
engine.AudioClip = {}
