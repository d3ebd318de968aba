---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Object
---@field name string
engine.Object = {}

---@return number
function engine.Object:GetInstanceID() end

---@param obj engine.Object
function engine.Object.Destroy(obj) end

---@param target engine.GameObject
function engine.Object.DontDestroyOnLoad(target) end
