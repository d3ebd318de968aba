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

---@param original engine.GameObject
---@return engine.GameObject
---@overload fun(original: engine.GameObject, parent: engine.Transform): engine.GameObject
---@overload fun(original: engine.PrefabAsset): engine.GameObject
---@overload fun(original: engine.PrefabAsset, parent: engine.Transform): engine.GameObject
function engine.Object.Instantiate(original) end
