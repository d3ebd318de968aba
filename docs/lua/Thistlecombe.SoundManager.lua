---@meta
-- Generated from the runtime's bindings; do not edit.

---@class Thistlecombe.SoundManager : engine.Behaviour
Thistlecombe.SoundManager = {}

---@param path string
---@return engine.AudioClip
function Thistlecombe.SoundManager:LoadAudioClip(path) end

---@return boolean
function Thistlecombe.SoundManager:CanPlayBackSound() end

---@return boolean
function Thistlecombe.SoundManager:CanPlaySoundEffect() end

---@param name string
---@param canPlay boolean
function Thistlecombe.SoundManager:PlayBacksound(name, canPlay) end

---@param clip engine.AudioClip
---@param position engine.Vector3
function Thistlecombe.SoundManager:Play(clip, position) end
