---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.EventSystem
---@field currentSelectedGameObject engine.GameObject The selected object, or nil.
---@field pixelDragThreshold integer Pixels the pointer moves from its press before a drag begins.
engine.EventSystem = {}

---Selects an object (nil: none), sending OnDeselect and OnSelect.
---@param selected engine.GameObject the object to select, or nil
function engine.EventSystem.SetSelectedGameObject(selected) end

---Whether the pointer is over an object that receives pointer events.
---@return boolean
function engine.EventSystem.IsPointerOverGameObject() end
