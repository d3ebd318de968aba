---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.LayoutElement : engine.Behaviour
---@field ignoreLayout boolean Whether layout groups leave this object out.
---@field minWidth number The smallest width a layout gives the object; -1 for none.
---@field minHeight number The smallest height a layout gives the object; -1 for none.
---@field preferredWidth number The width a layout gives the object when there is room; -1 for none.
---@field preferredHeight number The height a layout gives the object when there is room; -1 for none.
---@field flexibleWidth number The object's share of spare width; -1 for none.
---@field flexibleHeight number The object's share of spare height; -1 for none.
---@field layoutPriority integer Which of several layout sources on the object wins: the highest.
engine.LayoutElement = {}
