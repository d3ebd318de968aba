---@meta
-- Generated from the runtime's bindings; do not edit.

---@class AudioPoolManager : engine.Behaviour
AudioPoolManager = {}

---@param abName string
---@param name string
---@param isMusicOpen boolean
---@param musicVolume number
function AudioPoolManager:PlayMusic(abName, name, isMusicOpen, musicVolume) end

---@param abName string
---@param name string
---@param isSoundOpen boolean
---@param soundVolume number
---@overload fun(abName: string, name: string, isSoundOpen: boolean, soundVolume: number, luaFunc: function)
function AudioPoolManager:PlayOneShot(abName, name, isSoundOpen, soundVolume) end

---@param name string
function AudioPoolManager:PauseSound(name) end

---@param name string
function AudioPoolManager:RestartSound(name) end

function AudioPoolManager:StopMusic() end

---@param name string
function AudioPoolManager:StopSound(name) end

---@param isMusicOpen boolean
---@param musicVolume number
---@param isSoundOpen boolean
---@param soundVolume number
function AudioPoolManager:OnSoundOpen(isMusicOpen, musicVolume, isSoundOpen, soundVolume) end

function AudioPoolManager:OnSoundSilence() end

---@param isMusicOpen boolean
---@param value number
function AudioPoolManager:SetMusicVolume(isMusicOpen, value) end

---@param isSoundOpen boolean
---@param value number
function AudioPoolManager:SetSoundVolume(isSoundOpen, value) end

function AudioPoolManager:CleanAudioSources() end
