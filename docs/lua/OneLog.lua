---@meta
-- Generated from the runtime's bindings; do not edit.

---@class OneLog
---@field DefaultLog ILog
OneLog = {}

---@param message any
function OneLog.Debug(message) end

---@param message any
function OneLog.Warning(message) end

---@param message any
function OneLog.Error(message) end
