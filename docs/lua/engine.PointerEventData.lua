---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.PointerEventData : engine.BaseEventData
---@field pointerId integer
---@field button integer
---@field position engine.Vector2
---@field delta engine.Vector2
---@field pressPosition engine.Vector2
---@field clickTime number
---@field clickCount integer
---@field eligibleForClick boolean
---@field dragging boolean
---@field useDragThreshold boolean
---@field pointerEnter engine.GameObject
---@field pointerPress engine.GameObject
---@field rawPointerPress engine.GameObject
---@field pointerDrag engine.GameObject
---@field pointerCurrentRaycast engine.GameObject
engine.PointerEventData = {}
