---@meta
-- Generated from the runtime's bindings; do not edit.

---@class ScrollEffectTool : engine.Behaviour
---@field scrollType ScrollEffectTool.ScrollType
---@field grid engine.GridLayoutGroup
---@field scrollSensitivity number
---@field content engine.RectTransform
---@field rectMaxSize number
---@field isGridMoving boolean
---@field movingTarget engine.Vector3
ScrollEffectTool = {}

---@return integer
function ScrollEffectTool:GetItemIndex() end

---@param index integer
function ScrollEffectTool:SetItemIndex(index) end

---@param action fun()
function ScrollEffectTool:SetCallBack(action) end

function ScrollEffectTool:SetGridTransform() end
