---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.PointerEventData : engine.BaseEventData
---@field pointerId integer Which pointer: -1, -2, -3 the left, right and middle mouse buttons, 0 and up a finger's id.
---@field button integer The mouse button: 0 left, 1 right, 2 middle.
---@field position engine.Vector2 Where the pointer is, in screen pixels from the bottom-left corner.
---@field delta engine.Vector2 How far the pointer moved since the last event, in pixels.
---@field pressPosition engine.Vector2 Where the pointer went down, in screen pixels.
---@field clickTime number Unscaled time of the last click.
---@field clickCount integer Clicks in quick succession, 1 for a single click.
---@field eligibleForClick boolean Whether the press has not moved far enough to be a drag.
---@field dragging boolean Whether a drag is under way.
---@field useDragThreshold boolean Whether a drag waits for the event system's pixel threshold.
---@field pointerEnter engine.GameObject The object the pointer is over, or nil.
---@field pointerPress engine.GameObject The object that took the press, or nil.
---@field rawPointerPress engine.GameObject The object hit when the pointer went down, whether it handles presses or not, or nil.
---@field pointerDrag engine.GameObject The object being dragged, or nil.
---@field pointerCurrentRaycast engine.GameObject The object the pointer hits now, or nil.
engine.PointerEventData = {}
