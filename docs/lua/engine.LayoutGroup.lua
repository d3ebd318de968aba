---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.LayoutGroup : engine.Behaviour
---@field padding engine.RectOffset Space kept free inside the group's edges (engine.RectOffset).
---@field childAlignment engine.TextAnchor Where the children sit in the group's rectangle (engine.TextAnchor).
---@field minWidth number The smallest width the group's children need.
---@field preferredWidth number The width the group's children would like.
---@field flexibleWidth number The group's share of spare width, from its children.
---@field minHeight number The smallest height the group's children need.
---@field preferredHeight number The height the group's children would like.
---@field flexibleHeight number The group's share of spare height, from its children.
engine.LayoutGroup = {}
