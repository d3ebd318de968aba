---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Tweens
---@field totalActiveTweens integer
---@field defaultEase engine.Ease
engine.Tweens = {}

---@param getter fun(): number
---@param setter fun(arg1: number)
---@param endValue number
---@param duration number
---@return engine.Tween
function engine.Tweens.To(getter, setter, endValue, duration) end

---@param getter fun(): integer
---@param setter fun(arg1: integer)
---@param endValue integer
---@param duration number
---@return engine.Tween
function engine.Tweens.ToInt(getter, setter, endValue, duration) end

---@param getter fun(): engine.Vector2
---@param setter fun(arg1: engine.Vector2)
---@param endValue engine.Vector2
---@param duration number
---@return engine.Tween
function engine.Tweens.ToVector2(getter, setter, endValue, duration) end

---@param getter fun(): engine.Vector3
---@param setter fun(arg1: engine.Vector3)
---@param endValue engine.Vector3
---@param duration number
---@return engine.Tween
function engine.Tweens.ToVector3(getter, setter, endValue, duration) end

---@param getter fun(): engine.Color
---@param setter fun(arg1: engine.Color)
---@param endValue engine.Color
---@param duration number
---@return engine.Tween
function engine.Tweens.ToColor(getter, setter, endValue, duration) end

---@param target engine.Object
---@param complete boolean?
---@return integer
function engine.Tweens.Kill(target, complete) end

---@param complete boolean?
---@return integer
function engine.Tweens.KillAll(complete) end
