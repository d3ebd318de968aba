---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.CircleCollider2D : engine.Collider2D
---@field radius number
engine.CircleCollider2D = {}
