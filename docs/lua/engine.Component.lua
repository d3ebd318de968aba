---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Component : engine.Object
---@field gameObject engine.GameObject
---@field transform engine.Transform
engine.Component = {}

---@param type string
---@return engine.Component
function engine.Component:GetComponent(type) end
