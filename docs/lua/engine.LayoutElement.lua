---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.LayoutElement : engine.Behaviour
---@field ignoreLayout boolean
---@field minWidth number
---@field minHeight number
---@field preferredWidth number
---@field preferredHeight number
---@field flexibleWidth number
---@field flexibleHeight number
---@field layoutPriority integer
engine.LayoutElement = {}
