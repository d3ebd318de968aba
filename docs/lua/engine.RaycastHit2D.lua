---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.RaycastHit2D
---@field collider engine.Collider2D The collider the ray hit, or nil once it is destroyed.
---@field point engine.Vector2 Where the ray entered the collider, in world units.
---@field distance number How far along the ray the hit is.
engine.RaycastHit2D = {}
