---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.AsyncOperation
---@field isDone boolean Whether the operation has ended, successfully or not.
---@field progress number How far the operation is, 0 to 1.
engine.AsyncOperation = {}
