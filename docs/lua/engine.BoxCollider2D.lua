---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.BoxCollider2D : engine.Collider2D
---@field size engine.Vector2 The box's width and height before the object's scale.
engine.BoxCollider2D = {}
