---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Touch
---@field fingerId integer The finger's id, the same for as long as it touches.
---@field position engine.Vector2 Where the finger is, in screen pixels from the bottom-left corner.
---@field deltaPosition engine.Vector2 How far the finger moved since the last frame, in pixels.
---@field phase engine.TouchPhase Began, Moved, Stationary or Ended (engine.TouchPhase).
engine.Touch = {}
