---@meta
-- Generated from the runtime's bindings; do not edit.

---@class DateTime
---@field year integer
---@field month integer
---@field day integer
---@field hour integer
---@field minute integer
---@field second integer
---@field millisecond integer
---@field dayOfWeek integer
---@field dayOfYear integer
---@field isLocal boolean
---@field ticks number
DateTime = {}

---@return string
function DateTime:ToString() end
