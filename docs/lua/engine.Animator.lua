---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Animator : engine.Behaviour
---@field runtimeAnimatorController engine.AnimatorController The controller played (nil for none); setting one plays its default state from 0 with default parameters.
---@field speed number Multiplies the playing speed; negative runs backwards, 0 is the manual mode in which only Play(state, 0, t) moves the pose.
---@field normalizedTime number The current state's time: 0 at the start of its clip, 1 at its end (beyond 1 for looping clips).
---@field currentStateName string Name of the current state, "" without a controller.
engine.Animator = {}

---Plays the state: on from its current time when it is the current state, else from 0.
---
---`Play(stateName: string, layer: integer)`: Plays the state as Play(stateName) does. `layer`: ignored: an animator has one layer.
---
---`Play(stateName: string, layer: integer, normalizedTime: number)`: Plays the state from the given time, shown in this frame's pass; times before 0 or past 1 hold the first or last pose. `layer`: ignored: an animator has one layer. `normalizedTime`: 0 = start of the clip, 1 = its end.
---@param stateName string
---@overload fun(stateName: string, layer: integer)
---@overload fun(stateName: string, layer: integer, normalizedTime: number)
function engine.Animator:Play(stateName) end

---Whether the animator's controller has a state of that name.
---@param stateName string
---@return boolean
function engine.Animator:HasState(stateName) end

---Whether that state is the current one.
---@param stateName string
---@return boolean
function engine.Animator:IsInState(stateName) end

---Sets a float parameter of the controller ("Speed" multiplies the speed of the states that use it).
---@param name string
---@param value number
function engine.Animator:SetFloat(name, value) end

---The value of a float parameter of the controller.
---@param name string
---@return number
function engine.Animator:GetFloat(name) end

---Moves the current state on by deltaTime seconds and sets the pose now, as each frame does.
---@param deltaTime number
function engine.Animator:Update(deltaTime) end
