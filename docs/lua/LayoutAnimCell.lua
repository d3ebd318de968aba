---@meta
-- Generated from the runtime's bindings; do not edit.

---@class LayoutAnimCell : engine.Behaviour
---@field IsHidden boolean
---@field _fadeTime number
---@field _sizeTime number
---@field _sizeDelay number
---@field _fadeDelay number
---@field _sizeEase engine.Ease
LayoutAnimCell = {}

function LayoutAnimCell:Show() end

function LayoutAnimCell:Hide() end

function LayoutAnimCell:SetShown() end

function LayoutAnimCell:SetHidden() end
