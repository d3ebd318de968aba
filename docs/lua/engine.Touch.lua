---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Touch
---@field fingerId integer
---@field position engine.Vector2
---@field deltaPosition engine.Vector2
---@field phase engine.TouchPhase
engine.Touch = {}
