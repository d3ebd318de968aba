---@meta
-- Generated from the runtime's bindings; do not edit.

---@class AudioPoolManager : engine.Behaviour
AudioPoolManager = {}

---Plays a clip of a bundle as looping music (the latest request wins); nothing for an empty name.
---@param abName string the bundle
---@param name string the clip's asset name
---@param isMusicOpen boolean whether music is switched on; off plays it silent
---@param musicVolume number 0 to 1
function AudioPoolManager:PlayMusic(abName, name, isMusicOpen, musicVolume) end

---Plays a clip of a bundle once on a pooled source; nothing for an empty name.
---
---`PlayOneShot(abName: string, name: string, isSoundOpen: boolean, soundVolume: number, luaFunc: function)`: Plays a clip of a bundle once on a pooled source and calls `luaFunc` when that play has ended. `abName`: the bundle. `name`: the clip's asset name. `isSoundOpen`: whether effects are switched on; off plays it silent. `soundVolume`: 0 to 1. `luaFunc`: function(), or nil.
---@param abName string the bundle
---@param name string the clip's asset name
---@param isSoundOpen boolean whether effects are switched on; off plays it silent
---@param soundVolume number 0 to 1
---@overload fun(abName: string, name: string, isSoundOpen: boolean, soundVolume: number, luaFunc: function)
function AudioPoolManager:PlayOneShot(abName, name, isSoundOpen, soundVolume) end

---Pauses every effect source playing that clip.
---@param name string the clip's asset name
function AudioPoolManager:PauseSound(name) end

---Resumes every paused effect source of that clip.
---@param name string the clip's asset name
function AudioPoolManager:RestartSound(name) end

---Stops the music.
function AudioPoolManager:StopMusic() end

---Stops every effect source of that clip and frees it for reuse.
---@param name string the clip's asset name
function AudioPoolManager:StopSound(name) end

---Lifts the global mute and sets the music and effect volumes again.
---@param isMusicOpen boolean whether music is switched on
---@param musicVolume number 0 to 1
---@param isSoundOpen boolean whether effects are switched on
---@param soundVolume number 0 to 1
function AudioPoolManager:OnSoundOpen(isMusicOpen, musicVolume, isSoundOpen, soundVolume) end

---Mutes the music and every effect until OnSoundOpen.
function AudioPoolManager:OnSoundSilence() end

---Sets the music's volume.
---@param isMusicOpen boolean whether music is switched on; off silences it
---@param value number 0 to 1
function AudioPoolManager:SetMusicVolume(isMusicOpen, value) end

---Sets every effect source's volume.
---@param isSoundOpen boolean whether effects are switched on; off silences them
---@param value number 0 to 1
function AudioPoolManager:SetSoundVolume(isSoundOpen, value) end

---Stops and destroys every effect source and the music source; the mute stays.
function AudioPoolManager:CleanAudioSources() end
