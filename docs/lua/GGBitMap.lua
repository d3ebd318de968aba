---@meta
-- Generated from the runtime's bindings; do not edit.

---@class GGBitMap
---@field clear boolean
---@field step integer
---@overload fun(): GGBitMap
GGBitMap = {}

---@return GGBitMap
function GGBitMap.New() end
