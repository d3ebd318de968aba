---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.TweenShortcuts
engine.TweenShortcuts = {}

---@param transform engine.Transform
---@param endValue engine.Vector3
---@param duration number
---@return engine.Tween
function engine.TweenShortcuts.Move(transform, endValue, duration) end

---@param transform engine.Transform
---@param endValue engine.Vector3
---@param duration number
---@return engine.Tween
function engine.TweenShortcuts.LocalMove(transform, endValue, duration) end

---@param transform engine.Transform
---@param endValue engine.Vector3
---@param duration number
---@return engine.Tween
---@overload fun(transform: engine.Transform, endValue: number, duration: number): engine.Tween
function engine.TweenShortcuts.Scale(transform, endValue, duration) end

---@param transform engine.Transform
---@param endValue engine.Vector3
---@param duration number
---@return engine.Tween
function engine.TweenShortcuts.Rotate(transform, endValue, duration) end

---@param rectTransform engine.RectTransform
---@param endValue engine.Vector2
---@param duration number
---@return engine.Tween
function engine.TweenShortcuts.AnchorPos(rectTransform, endValue, duration) end

---@param rectTransform engine.RectTransform
---@param endValue engine.Vector2
---@param duration number
---@return engine.Tween
function engine.TweenShortcuts.SizeDelta(rectTransform, endValue, duration) end

---@param graphic engine.Graphic
---@param endValue engine.Color
---@param duration number
---@return engine.Tween
function engine.TweenShortcuts.Color(graphic, endValue, duration) end

---@param graphic engine.Graphic
---@param endValue number
---@param duration number
---@return engine.Tween
function engine.TweenShortcuts.Fade(graphic, endValue, duration) end
