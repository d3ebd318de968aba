---@meta
-- Generated from the runtime's bindings; do not edit.

---@class ILog
ILog = {}

---@param message any
function ILog:Debug(message) end

---@param message any
function ILog:Warning(message) end

---@param message any
function ILog:Error(message) end
