---@meta
-- Generated from the runtime's bindings; do not edit.

---@class LayoutAnimCell : engine.Behaviour
---@field IsHidden boolean Whether the cell is hidden or being hidden.
---@field _fadeTime number Seconds the fade takes.
---@field _sizeTime number Seconds the height change takes.
---@field _sizeDelay number Seconds before the height changes.
---@field _fadeDelay number Seconds before the fade starts.
---@field _sizeEase engine.Ease The easing curve of the height change (engine.Ease).
LayoutAnimCell = {}

---Fades the cell in and grows its height back, so that the neighbours slide into place.
function LayoutAnimCell:Show() end

---Fades the cell out and shrinks its height to 0.
function LayoutAnimCell:Hide() end

---Shows the cell at once, at full height.
function LayoutAnimCell:SetShown() end

---Hides the cell at once, at height 0.
function LayoutAnimCell:SetHidden() end
