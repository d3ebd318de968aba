---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Tween
---@field isActive boolean
---@field isPlaying boolean
---@field isComplete boolean
---@field duration number
---@field delay number
---@field loops integer
---@field elapsed number
---@field completedLoops number
---@field ease engine.Ease
---@field loopType engine.LoopType
engine.Tween = {}

---@param ease engine.Ease
---@return engine.Tween
function engine.Tween:SetEase(ease) end

---@param seconds number
---@return engine.Tween
function engine.Tween:SetDelay(seconds) end

---@param loops integer
---@param loopType engine.LoopType?
---@return engine.Tween
function engine.Tween:SetLoops(loops, loopType) end

---@param ignore boolean?
---@return engine.Tween
function engine.Tween:SetIgnoreTimeScale(ignore) end

---@param target engine.Object
---@return engine.Tween
function engine.Tween:SetTarget(target) end

---@param action function?
---@return engine.Tween
function engine.Tween:OnUpdate(action) end

---@param action function?
---@return engine.Tween
function engine.Tween:OnStepComplete(action) end

---@param action function?
---@return engine.Tween
function engine.Tween:OnComplete(action) end

---@param action function?
---@return engine.Tween
function engine.Tween:OnKill(action) end

---@return engine.Tween
function engine.Tween:Pause() end

---@return engine.Tween
function engine.Tween:Play() end

---@param complete boolean?
function engine.Tween:Kill(complete) end
