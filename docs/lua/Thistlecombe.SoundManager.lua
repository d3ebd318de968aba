---@meta
-- Generated from the runtime's bindings; do not edit.

---@class Thistlecombe.SoundManager : engine.Behaviour
Thistlecombe.SoundManager = {}

---The clip of a built-in sound resource, cached by path; nil when there is none.
---@param path string resource path without extension
---@return engine.AudioClip
function Thistlecombe.SoundManager:LoadAudioClip(path) end

---Whether the preference "Thistlecombe_BackSound" has music switched on (the default).
---@return boolean
function Thistlecombe.SoundManager:CanPlayBackSound() end

---Whether the preference "Thistlecombe_SoundEffect" has effects switched on (the default).
---@return boolean
function Thistlecombe.SoundManager:CanPlaySoundEffect() end

---Plays a built-in sound as looping music unless that clip is on already, or stops the music.
---@param name string resource path of the music
---@param canPlay boolean true to play, false to stop and let go of the clip
function Thistlecombe.SoundManager:PlayBacksound(name, canPlay) end

---Plays a clip once at a position when effects are switched on.
---@param clip engine.AudioClip
---@param position engine.Vector3
function Thistlecombe.SoundManager:Play(clip, position) end
