---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Object
---@field name string The object's name.
engine.Object = {}

---A number unique to this object during the run.
---@return number
function engine.Object:GetInstanceID() end

---Destroys the object (a component, a game object with its children, or an asset) at the end of the frame; nothing for nil.
---@param obj engine.Object
function engine.Object.Destroy(obj) end

---Keeps the object when the scene changes; nothing for nil.
---@param target engine.GameObject
function engine.Object.DontDestroyOnLoad(target) end

---A clone of a live object tree, at the top of the scene; raises an error for nil.
---
---`Instantiate(original: engine.GameObject, parent: engine.Transform): engine.GameObject`: A clone of a live object tree under `parent`; raises an error for nil. `original`: the object cloned with its children. `parent`: the transform to put it under, or nil for the top of the scene.
---
---`Instantiate(original: engine.PrefabAsset): engine.GameObject`: A new object tree from a prefab, at the top of the scene; raises an error for nil. `original`: the prefab asset.
---
---`Instantiate(original: engine.PrefabAsset, parent: engine.Transform): engine.GameObject`: A new object tree from a prefab under `parent`; raises an error for nil. `original`: the prefab asset. `parent`: the transform to put it under, or nil for the top of the scene.
---@param original engine.GameObject the object cloned with its children
---@return engine.GameObject
---@overload fun(original: engine.GameObject, parent: engine.Transform): engine.GameObject
---@overload fun(original: engine.PrefabAsset): engine.GameObject
---@overload fun(original: engine.PrefabAsset, parent: engine.Transform): engine.GameObject
function engine.Object.Instantiate(original) end
