---@meta
-- Generated from the runtime's bindings; do not edit.

---@class NumberUtility
---@field ONE_THOUSAND number 1000.
---@field TEN_THOUSAND number 10000, the unit 万.
---@field ONE_MILLION number 1000000.
---@field HUNDRED_MILLION number 100000000, the unit 亿.
NumberUtility = {}

---A short Chinese text of an amount: up to 9999 as it is, then with one decimal of 万 ("12.3万") or two of 亿 ("1.23亿"), truncated; "-" before a negative amount.
---@param num integer
---@return string
function NumberUtility.LargeNumberToString(num) end

---The digits of an amount with "," between groups counted from the right ("1,234,567"); "-" before a negative amount.
---@param num integer
---@param cutLen integer digits in a group, at least 1
---@return string
function NumberUtility.LargeNumberToCommaString(num, cutLen) end
