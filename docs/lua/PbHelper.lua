---@meta
-- Generated from the runtime's bindings; do not edit.

---@class PbHelper
PbHelper = {}

---@param ... any
---@return any
function PbHelper.PackCmd(...) end
