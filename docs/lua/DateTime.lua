---@meta
-- Generated from the runtime's bindings; do not edit.

---@class DateTime
---@field year integer The year, 1 to 9999.
---@field month integer The month, 1 (January) to 12.
---@field day integer The day of the month, 1 to 31.
---@field hour integer The hour of the day, 0 to 23.
---@field minute integer The minute of the hour, 0 to 59.
---@field second integer The second of the minute, 0 to 59.
---@field millisecond integer The millisecond of the second, 0 to 999.
---@field dayOfWeek integer The day of the week, 0 (Sunday) to 6 (Saturday).
---@field dayOfYear integer The day of the year, 1 to 366.
---@field isLocal boolean True for local wall-clock values, false for UTC calendar values.
---@field ticks number 100-nanosecond units since 0001-01-01 00:00:00 of the same clock; orders two values.
DateTime = {}

---The date and time as "yyyy-MM-dd HH:mm:ss".
---@return string
function DateTime:ToString() end
