---@meta
-- Generated from the runtime's bindings; do not edit.

---@class TimeSpan
---@field totalSeconds number
---@field days number
---@field hours integer
---@field minutes integer
---@field seconds integer
TimeSpan = {}
