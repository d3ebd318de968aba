---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.AsyncOperation
---@field isDone boolean
---@field progress number
engine.AsyncOperation = {}
