---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.LayoutGroup : engine.Behaviour
---@field padding engine.RectOffset
---@field childAlignment engine.TextAnchor
---@field minWidth number
---@field preferredWidth number
---@field flexibleWidth number
---@field minHeight number
---@field preferredHeight number
---@field flexibleHeight number
engine.LayoutGroup = {}
