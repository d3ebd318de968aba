---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Text : engine.Graphic
---@field text string
---@field fontSize integer
---@field supportRichText boolean
---@field font string
---@field alignment engine.TextAnchor
---@field horizontalOverflow engine.HorizontalWrapMode
---@field verticalOverflow engine.VerticalWrapMode
---@field lineSpacing number
---@field resizeTextForBestFit boolean
---@field resizeTextMinSize integer
---@field resizeTextMaxSize integer
---@field preferredWidth number
---@field preferredHeight number
engine.Text = {}
