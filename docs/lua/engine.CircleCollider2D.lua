---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.CircleCollider2D : engine.Collider2D
---@field radius number The circle's radius before the object's scale.
engine.CircleCollider2D = {}
