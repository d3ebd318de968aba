---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.GameObject : engine.Object
---@field transform engine.Transform The object's transform (a RectTransform for a UI object).
---@field activeSelf boolean Whether the object itself is set active.
---@field activeInHierarchy boolean Whether the object and all its ancestors are active.
---@field layer integer The object's layer, 0 to 31, that cameras and raycasters select by.
engine.GameObject = {}

---A new empty object in the scene.
---
---`Create(name: string, type: string): engine.GameObject`: A new object with a component of that type; "RectTransform" makes a UI object. `type`: component type name in full or its last segment.
---@param name string
---@return engine.GameObject
---@overload fun(name: string, type: string): engine.GameObject
function engine.GameObject.Create(name) end

---The first active object of that name, or the one at the path "/root/child"; nil if none.
---@param name string object name or "/"-path from a root
---@return engine.GameObject
function engine.GameObject.Find(name) end

---Activates or deactivates the object; its components get OnEnable or OnDisable.
---@param value boolean
function engine.GameObject:SetActive(value) end

---The first component of that type on the object, or nil.
---@param type string type name in full ("engine.Button") or its last segment ("Button")
---@return engine.Component
function engine.GameObject:GetComponent(type) end

---Adds a new component of that type and returns it; raises an error for a type that does not exist.
---@param type string component type name in full or its last segment; "RectTransform" makes the object a UI object
---@return engine.Component
function engine.GameObject:AddComponent(type) end
