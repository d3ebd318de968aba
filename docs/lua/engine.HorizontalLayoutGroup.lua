---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.HorizontalLayoutGroup : engine.HorizontalOrVerticalLayoutGroup
engine.HorizontalLayoutGroup = {}
