---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.VerticalLayoutGroup : engine.HorizontalOrVerticalLayoutGroup
engine.VerticalLayoutGroup = {}
