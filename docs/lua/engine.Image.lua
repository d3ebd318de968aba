---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Image : engine.Graphic
---@field sprite engine.Sprite
---@field overrideSprite engine.Sprite
engine.Image = {}
