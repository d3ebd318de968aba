---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.RaycastHit2D
---@field collider engine.Collider2D
---@field point engine.Vector2
---@field distance number
engine.RaycastHit2D = {}
