---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Image : engine.Graphic
---@field sprite engine.Sprite
---@field preferredWidth number
---@field preferredHeight number
---@field overrideSprite engine.Sprite
---@field type engine.ImageType
---@field fillMethod engine.FillMethod
---@field fillAmount number
---@field fillOrigin integer
---@field fillClockwise boolean
---@field fillCenter boolean
---@field preserveAspect boolean
engine.Image = {}

function engine.Image:SetNativeSize() end
