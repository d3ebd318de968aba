---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.HorizontalOrVerticalLayoutGroup : engine.LayoutGroup
---@field spacing number The gap between children.
---@field childForceExpandWidth boolean Whether children are stretched to share the spare width.
---@field childForceExpandHeight boolean Whether children are stretched to share the spare height.
---@field childControlWidth boolean Whether the group sets its children's widths.
---@field childControlHeight boolean Whether the group sets its children's heights.
---@field childScaleWidth boolean Whether children's scale counts in their widths.
---@field childScaleHeight boolean Whether children's scale counts in their heights.
---@field reverseArrangement boolean Whether children are placed last first.
engine.HorizontalOrVerticalLayoutGroup = {}
