---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Debug
engine.Debug = {}

---@param message string
function engine.Debug.Log(message) end

---@param message string
function engine.Debug.LogWarning(message) end

---@param message string
function engine.Debug.LogError(message) end
