---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Image : engine.Graphic
---@field sprite engine.Sprite The sprite the image shows, or nil.
---@field preferredWidth number The sprite's width in UI units, what a layout gives the image.
---@field preferredHeight number The sprite's height in UI units, what a layout gives the image.
---@field overrideSprite engine.Sprite A sprite shown instead of `sprite` while set, or nil.
---@field type engine.ImageType How the sprite fills the rectangle: Simple, Sliced, Tiled or Filled (engine.ImageType).
---@field fillMethod engine.FillMethod How a Filled image fills: Horizontal, Vertical, Radial90, Radial180 or Radial360 (engine.FillMethod).
---@field fillAmount number How much of a Filled image shows, 0 to 1.
---@field fillOrigin integer The edge or corner a Filled image fills from.
---@field fillClockwise boolean Whether a radial fill runs clockwise.
---@field fillCenter boolean Whether a Sliced image draws its centre.
---@field preserveAspect boolean Whether the sprite keeps its aspect ratio inside the rectangle.
engine.Image = {}

---Sizes the rectangle to the sprite's size in pixels.
function engine.Image:SetNativeSize() end
