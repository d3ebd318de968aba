---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.HorizontalOrVerticalLayoutGroup : engine.LayoutGroup
---@field spacing number
---@field childForceExpandWidth boolean
---@field childForceExpandHeight boolean
---@field childControlWidth boolean
---@field childControlHeight boolean
---@field childScaleWidth boolean
---@field childScaleHeight boolean
---@field reverseArrangement boolean
engine.HorizontalOrVerticalLayoutGroup = {}
