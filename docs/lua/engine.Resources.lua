---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Resources
engine.Resources = {}

---The text of a resource built into the application, or nil when there is none.
---@param path string resource path without extension, as "version"
---@return string?
function engine.Resources.LoadText(path) end
