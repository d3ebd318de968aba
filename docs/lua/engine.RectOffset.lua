---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.RectOffset
---@field left integer
---@field right integer
---@field top integer
---@field bottom integer
---@field horizontal integer
---@field vertical integer
---@overload fun(): engine.RectOffset
engine.RectOffset = {}

---@return engine.RectOffset
function engine.RectOffset.New() end
