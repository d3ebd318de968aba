---@meta
-- Generated from the runtime's bindings; do not edit.

---@class GGBitMap
---@field clear boolean Whether the cell counts as scratched away; it stays so until the card is reset.
---@field step integer The number of the last stroke segment that weakened the cell.
---@overload fun(): GGBitMap
GGBitMap = {}

---A cell that is not clear, erased by no segment yet.
---@return GGBitMap
function GGBitMap.New() end
