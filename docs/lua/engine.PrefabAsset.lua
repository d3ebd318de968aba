---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.PrefabAsset : engine.Object
engine.PrefabAsset = {}

---A new object tree made from the template, at the top of the scene.
---
---`Instantiate(parent: engine.Transform): engine.GameObject`: A new object tree made from the template, as a child of `parent`. `parent`: the transform to put it under, or nil for the top of the scene.
---@return engine.GameObject
---@overload fun(parent: engine.Transform): engine.GameObject
function engine.PrefabAsset:Instantiate() end
