---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Text : engine.Graphic
---@field text string
---@field fontSize integer
---@field supportRichText boolean
engine.Text = {}
