---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.GameObject : engine.Object
---@field transform engine.Transform
---@field activeSelf boolean
---@field activeInHierarchy boolean
---@field layer integer
engine.GameObject = {}

---@param name string
---@return engine.GameObject
---@overload fun(name: string, type: string): engine.GameObject
function engine.GameObject.Create(name) end

---@param name string
---@return engine.GameObject
function engine.GameObject.Find(name) end

---@param value boolean
function engine.GameObject:SetActive(value) end

---@param type string
---@return engine.Component
function engine.GameObject:GetComponent(type) end

---@param type string
---@return engine.Component
function engine.GameObject:AddComponent(type) end
