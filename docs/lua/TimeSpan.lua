---@meta
-- Generated from the runtime's bindings; do not edit.

---@class TimeSpan
---@field totalSeconds number The whole duration in seconds.
---@field days number Whole days of the duration.
---@field hours integer The hour component, -23 to 23, with the sign of the whole.
---@field minutes integer The minute component, -59 to 59, with the sign of the whole.
---@field seconds integer The second component, -59 to 59, with the sign of the whole.
TimeSpan = {}
