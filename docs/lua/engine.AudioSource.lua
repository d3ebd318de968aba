---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.AudioSource : engine.Behaviour
---@field clip engine.AudioClip
---@field volume number
---@field loop boolean
---@field playOnAwake boolean
---@field isPlaying boolean
---@field isPaused boolean
---@field time number
engine.AudioSource = {}

function engine.AudioSource:Play() end

function engine.AudioSource:Stop() end

function engine.AudioSource:Pause() end

function engine.AudioSource:UnPause() end

---@param clip engine.AudioClip
---@param position engine.Vector3
---@return engine.AudioSource
---@overload fun(clip: engine.AudioClip, position: engine.Vector3, volume: number): engine.AudioSource
function engine.AudioSource.PlayClipAtPoint(clip, position) end
