---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Component : engine.Object
---@field gameObject engine.GameObject The object the component sits on.
---@field transform engine.Transform The transform of the component's object.
engine.Component = {}

---The first component of that type on the component's object, or nil.
---@param type string type name in full ("engine.Button") or its last segment ("Button")
---@return engine.Component
function engine.Component:GetComponent(type) end
