---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.EventSystem
---@field currentSelectedGameObject engine.GameObject
---@field pixelDragThreshold integer
engine.EventSystem = {}

---@param selected engine.GameObject
function engine.EventSystem.SetSelectedGameObject(selected) end

---@return boolean
function engine.EventSystem.IsPointerOverGameObject() end
