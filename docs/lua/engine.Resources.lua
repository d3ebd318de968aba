---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Resources
engine.Resources = {}

---@param path string
---@return string?
function engine.Resources.LoadText(path) end

---@param path string
---@return engine.AudioClip
function engine.Resources.LoadAudioClip(path) end
