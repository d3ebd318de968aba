---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.PrefabAsset : engine.Object
engine.PrefabAsset = {}

---@return engine.GameObject
---@overload fun(parent: engine.Transform): engine.GameObject
function engine.PrefabAsset:Instantiate() end
