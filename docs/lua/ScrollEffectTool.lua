---@meta
-- Generated from the runtime's bindings; do not edit.

---@class ScrollEffectTool : engine.Behaviour
---@field scrollType ScrollEffectTool.ScrollType The axis swipes page along: Horizontal or Vertical (ScrollEffectTool.ScrollType).
---@field grid engine.GridLayoutGroup The one-row or one-column grid paged through.
---@field scrollSensitivity number 0.01 to 1, default 0.333: the smaller, the shorter the swipe that pages; raises an error outside.
---@field content engine.RectTransform The rectangle that moves, once SetGridTransform has taken it, or nil.
---@field rectMaxSize number The content's size along the axis.
---@field isGridMoving boolean Whether a glide to an item is under way.
---@field movingTarget engine.Vector3 Where the running glide takes the content.
ScrollEffectTool = {}

---The index of the item the carousel has snapped to.
---@return integer
function ScrollEffectTool:GetItemIndex() end

---Sets the item index, kept within the items the content holds.
---@param index integer 0 for the first item
function ScrollEffectTool:SetItemIndex(index) end

---Replaces the function called after every snap decision.
---@param action fun() function(), or nil for none
function ScrollEffectTool:SetCallBack(action) end

---Takes the grid's rectangle as the content and its size along the axis; swipes page from then on.
function ScrollEffectTool:SetGridTransform() end
