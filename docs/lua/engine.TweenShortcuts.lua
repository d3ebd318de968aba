---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.TweenShortcuts
engine.TweenShortcuts = {}

---A tween of the world position to `endValue` over `duration` seconds; ends with the transform.
---@param transform engine.Transform
---@param endValue engine.Vector3
---@param duration number seconds
---@return engine.Tween
function engine.TweenShortcuts.Move(transform, endValue, duration) end

---A tween of the local position to `endValue` over `duration` seconds; ends with the transform.
---@param transform engine.Transform
---@param endValue engine.Vector3
---@param duration number seconds
---@return engine.Tween
function engine.TweenShortcuts.LocalMove(transform, endValue, duration) end

---A tween of the local scale to `endValue` over `duration` seconds; ends with the transform.
---
---`Scale(transform: engine.Transform, endValue: number, duration: number): engine.Tween`: A tween of all three axes of the local scale to one value; ends with the transform. `duration`: seconds.
---@param transform engine.Transform
---@param endValue engine.Vector3
---@param duration number seconds
---@return engine.Tween
---@overload fun(transform: engine.Transform, endValue: number, duration: number): engine.Tween
function engine.TweenShortcuts.Scale(transform, endValue, duration) end

---A tween of the local Euler angles (degrees) to `endValue`; ends with the transform.
---@param transform engine.Transform
---@param endValue engine.Vector3
---@param duration number seconds
---@return engine.Tween
function engine.TweenShortcuts.Rotate(transform, endValue, duration) end

---A tween of the anchored position to `endValue`; ends with the rectangle.
---@param rectTransform engine.RectTransform
---@param endValue engine.Vector2
---@param duration number seconds
---@return engine.Tween
function engine.TweenShortcuts.AnchorPos(rectTransform, endValue, duration) end

---A tween of the size delta to `endValue`; ends with the rectangle.
---@param rectTransform engine.RectTransform
---@param endValue engine.Vector2
---@param duration number seconds
---@return engine.Tween
function engine.TweenShortcuts.SizeDelta(rectTransform, endValue, duration) end

---A tween of the graphic's colour, all four channels, to `endValue`; ends with the graphic.
---@param graphic engine.Graphic
---@param endValue engine.Color
---@param duration number seconds
---@return engine.Tween
function engine.TweenShortcuts.Color(graphic, endValue, duration) end

---A tween of the graphic colour's alpha to `endValue`; ends with the graphic.
---@param graphic engine.Graphic
---@param endValue number
---@param duration number seconds
---@return engine.Tween
function engine.TweenShortcuts.Fade(graphic, endValue, duration) end
