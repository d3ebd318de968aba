---@meta
-- Generated from the runtime's bindings; do not edit.

---@class GridEffectTool : engine.Behaviour
---@field realRectTrans engine.RectTransform
---@field targetRectTrans engine.RectTransform
---@field canvasGroup engine.CanvasGroup
---@field needScaleEffect boolean
---@field needAlphaEffect boolean
---@field maxDistance number
---@field realPosX number
---@field thisPosX number
---@field scale number
---@field alpha number
GridEffectTool = {}
