---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Resources
engine.Resources = {}

---@param path string
---@return string?
function engine.Resources.LoadText(path) end
