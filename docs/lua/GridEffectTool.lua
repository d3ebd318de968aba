---@meta
-- Generated from the runtime's bindings; do not edit.

---@class GridEffectTool : engine.Behaviour
---@field realRectTrans engine.RectTransform The item's position holder, whose anchored x with its parent's gives the distance from the centre.
---@field targetRectTrans engine.RectTransform The rectangle scaled by the distance.
---@field canvasGroup engine.CanvasGroup The group dimmed away from the centre.
---@field needScaleEffect boolean Whether the item shrinks with its distance from the centre.
---@field needAlphaEffect boolean Whether the item dims (alpha 0.8) below scale 0.9.
---@field maxDistance number The distance at which the scale reaches its least; not above 0 leaves the item as it is.
---@field realPosX number The item's last offset from the centre, with its sign.
---@field thisPosX number The last distance from the centre, at most maxDistance.
---@field scale number The last scale worked out, 1 at the centre.
---@field alpha number The last group alpha worked out.
GridEffectTool = {}
