---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Resources
engine.Resources = {}

---The text of a resource built into the application, or nil when there is none.
---@param path string resource path without extension, as "version"
---@return string?
function engine.Resources.LoadText(path) end

---A clip of a WAV or Ogg sound built into the application, or nil when there is none; raises an error for a file that is not a whole sound.
---@param path string resource path without extension, as "Sound/bg"
---@return engine.AudioClip
function engine.Resources.LoadAudioClip(path) end
