---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Animator : engine.Behaviour
---@field runtimeAnimatorController engine.AnimatorController
---@field speed number
---@field normalizedTime number
---@field currentStateName string
engine.Animator = {}

---@param arg1 string
---@overload fun(arg1: string, arg2: integer)
---@overload fun(arg1: string, arg2: integer, arg3: number)
function engine.Animator:Play(arg1) end

---@param arg1 string
---@return boolean
function engine.Animator:HasState(arg1) end

---@param arg1 string
---@return boolean
function engine.Animator:IsInState(arg1) end

---@param arg1 string
---@param arg2 number
function engine.Animator:SetFloat(arg1, arg2) end

---@param arg1 string
---@return number
function engine.Animator:GetFloat(arg1) end

---@param arg1 number
function engine.Animator:Update(arg1) end
