---@meta
-- Generated from the runtime's bindings; do not edit.

---@class NumberUtility
---@field ONE_THOUSAND number
---@field TEN_THOUSAND number
---@field ONE_MILLION number
---@field HUNDRED_MILLION number
NumberUtility = {}

---@param num integer
---@return string
function NumberUtility.LargeNumberToString(num) end

---@param num integer
---@param cutLen integer
---@return string
function NumberUtility.LargeNumberToCommaString(num, cutLen) end
