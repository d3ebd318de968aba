---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.ScrollRect : engine.Behaviour
---@field content engine.RectTransform
---@field viewport engine.RectTransform
---@field horizontalScrollbar engine.Scrollbar
---@field verticalScrollbar engine.Scrollbar
---@field horizontal boolean
---@field vertical boolean
---@field movementType engine.ScrollRect.MovementType
---@field elasticity number
---@field inertia boolean
---@field decelerationRate number
---@field scrollSensitivity number
---@field velocity engine.Vector2
---@field normalizedPosition engine.Vector2
---@field horizontalNormalizedPosition number
---@field verticalNormalizedPosition number
---@field onValueChanged engine.ScrollRectEvent
engine.ScrollRect = {}

function engine.ScrollRect:StopMovement() end
