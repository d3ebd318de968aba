---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Tween
---@field isActive boolean Whether the tween has not ended.
---@field isPlaying boolean Whether the tween has not ended and is not paused.
---@field isComplete boolean Whether the tween played its last loop to the end.
---@field duration number Seconds one loop lasts.
---@field delay number Seconds waited before the start.
---@field loops integer Plays in all; -1 for endless.
---@field elapsed number Seconds played since the delay ended, over all loops.
---@field completedLoops number Loops played to their end.
---@field ease engine.Ease The easing curve (engine.Ease).
---@field loopType engine.LoopType How loops follow each other (engine.LoopType).
engine.Tween = {}

---Shapes the animation with an easing curve; returns the tween.
---@param ease engine.Ease engine.Ease
---@return engine.Tween
function engine.Tween:SetEase(ease) end

---Waits that many seconds before starting (ignored once started); returns the tween; raises an error for a negative delay.
---@param seconds number
---@return engine.Tween
function engine.Tween:SetDelay(seconds) end

---Plays the animation `loops` times; returns the tween.
---@param loops integer plays, 0 taken as 1, -1 for endless
---@param loopType engine.LoopType? engine.LoopType: Restart (default), Yoyo or Incremental
---@return engine.Tween
function engine.Tween:SetLoops(loops, loopType) end

---Runs on unscaled time, on while Time.timeScale is 0; returns the tween.
---@param ignore boolean? true or nil to ignore the time scale, false to follow it
---@return engine.Tween
function engine.Tween:SetIgnoreTimeScale(ignore) end

---Ties the tween to an object: it ends silently when the object is destroyed, and Tweens.Kill(object) ends it; returns the tween.
---@param target engine.Object
---@return engine.Tween
function engine.Tween:SetTarget(target) end

---Calls the function on every step, after the value is written; returns the tween.
---@param action function? function(), or nil
---@return engine.Tween
function engine.Tween:OnUpdate(action) end

---Calls the function after every loop, the last included; returns the tween.
---@param action function? function(), or nil
---@return engine.Tween
function engine.Tween:OnStepComplete(action) end

---Calls the function once when the last loop ends (never for endless loops) or when killed with completion; returns the tween.
---@param action function? function(), or nil
---@return engine.Tween
function engine.Tween:OnComplete(action) end

---Calls the function once when the tween ends in any way but the loss of its target; returns the tween.
---@param action function? function(), or nil
---@return engine.Tween
function engine.Tween:OnKill(action) end

---Stops advancing the tween until Play; returns it.
---@return engine.Tween
function engine.Tween:Pause() end

---Lets a paused tween go on; returns it.
---@return engine.Tween
function engine.Tween:Play() end

---Ends the tween; harmless on an ended one.
---@param complete boolean? true first jumps a finite tween to its end value and calls OnComplete
function engine.Tween:Kill(complete) end
