---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Debug
engine.Debug = {}

---Writes a message to the engine log.
---@param message string
function engine.Debug.Log(message) end

---Writes a warning to the engine log.
---@param message string
function engine.Debug.LogWarning(message) end

---Writes an error to the engine log.
---@param message string
function engine.Debug.LogError(message) end
