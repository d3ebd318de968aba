---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Text : engine.Graphic
---@field text string The text shown; with supportRichText, colour markup is read.
---@field fontSize integer The font size in UI units.
---@field supportRichText boolean Whether colour markup in the text is read instead of shown.
---@field font string The name of the label's font in the font library; a name it does not find raises an error.
---@field alignment engine.TextAnchor Where the text sits in its rectangle (engine.TextAnchor).
---@field horizontalOverflow engine.HorizontalWrapMode Wrap or Overflow (engine.HorizontalWrapMode): whether long lines wrap.
---@field verticalOverflow engine.VerticalWrapMode Truncate or Overflow (engine.VerticalWrapMode): whether lines past the bottom are drawn.
---@field lineSpacing number Line height as a multiple of the font's.
---@field resizeTextForBestFit boolean Whether the font size shrinks or grows to fit the rectangle.
---@field resizeTextMinSize integer The smallest size best fit may use.
---@field resizeTextMaxSize integer The largest size best fit may use.
---@field preferredWidth number The width the text needs on one line.
---@field preferredHeight number The height the text needs at the rectangle's width.
engine.Text = {}
