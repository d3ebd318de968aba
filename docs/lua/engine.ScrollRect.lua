---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.ScrollRect : engine.Behaviour
---@field content engine.RectTransform The rectangle that moves, or nil (the scroll view then does nothing).
---@field viewport engine.RectTransform The rectangle the content is seen through, or nil for the scroll view's own.
---@field horizontalScrollbar engine.Scrollbar The scroll bar showing and setting the horizontal position, or nil.
---@field verticalScrollbar engine.Scrollbar The scroll bar showing and setting the vertical position, or nil.
---@field horizontal boolean Whether the content scrolls sideways.
---@field vertical boolean Whether the content scrolls up and down.
---@field movementType engine.ScrollRect.MovementType Unrestricted, Elastic or Clamped (engine.ScrollRect.MovementType): what happens at the content's ends.
---@field elasticity number Roughly the seconds an Elastic content takes to spring back inside; 0 or more.
---@field inertia boolean Whether the content glides on after a drag.
---@field decelerationRate number The part of its speed the gliding content keeps after a second, 0 to 1.
---@field scrollSensitivity number Content units a step of the scroll wheel moves.
---@field velocity engine.Vector2 The content's speed in units a second.
---@field normalizedPosition engine.Vector2 The scroll position, 0 at the left and bottom ends, 1 at the right and top ends.
---@field horizontalNormalizedPosition number The horizontal scroll position, 0 at the left end, 1 at the right.
---@field verticalNormalizedPosition number The vertical scroll position, 0 at the bottom end, 1 at the top.
---@field onValueChanged engine.ScrollRectEvent The event run with normalizedPosition once a frame when the content has moved (engine.ScrollRectEvent).
engine.ScrollRect = {}

---Stops the content gliding.
function engine.ScrollRect:StopMovement() end
