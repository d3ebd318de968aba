---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Tweens
---@field totalActiveTweens integer How many tweens are running.
---@field defaultEase engine.Ease The easing curve new tweens start with (engine.Ease).
engine.Tweens = {}

---A tween of a number from its value at the start to `endValue` over `duration` seconds.
---@param getter fun(): number function() returning the value
---@param setter fun(arg1: number) function(value) writing it
---@param endValue number
---@param duration number seconds, 0 or more
---@return engine.Tween
function engine.Tweens.To(getter, setter, endValue, duration) end

---A tween of an integer (rounded half to even) from its value at the start to `endValue`.
---@param getter fun(): integer function() returning the value
---@param setter fun(arg1: integer) function(value) writing it
---@param endValue integer
---@param duration number seconds, 0 or more
---@return engine.Tween
function engine.Tweens.ToInt(getter, setter, endValue, duration) end

---A tween of an engine.Vector2 from its value at the start to `endValue`.
---@param getter fun(): engine.Vector2 function() returning the value
---@param setter fun(arg1: engine.Vector2) function(value) writing it
---@param endValue engine.Vector2
---@param duration number seconds, 0 or more
---@return engine.Tween
function engine.Tweens.ToVector2(getter, setter, endValue, duration) end

---A tween of an engine.Vector3 from its value at the start to `endValue`.
---@param getter fun(): engine.Vector3 function() returning the value
---@param setter fun(arg1: engine.Vector3) function(value) writing it
---@param endValue engine.Vector3
---@param duration number seconds, 0 or more
---@return engine.Tween
function engine.Tweens.ToVector3(getter, setter, endValue, duration) end

---A tween of an engine.Color from its value at the start to `endValue`.
---@param getter fun(): engine.Color function() returning the value
---@param setter fun(arg1: engine.Color) function(value) writing it
---@param endValue engine.Color
---@param duration number seconds, 0 or more
---@return engine.Tween
function engine.Tweens.ToColor(getter, setter, endValue, duration) end

---Ends every tween whose target is the object and returns how many there were; 0 for nil.
---@param target engine.Object
---@param complete boolean? true first jumps each finite tween to its end value and calls OnComplete
---@return integer
function engine.Tweens.Kill(target, complete) end

---Ends every tween and returns how many there were.
---@param complete boolean? true first jumps each finite tween to its end value and calls OnComplete
---@return integer
function engine.Tweens.KillAll(complete) end
