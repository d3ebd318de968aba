---@meta
-- Generated from the runtime's bindings; do not edit.

---@class OneLog
---@field DefaultLog ILog A new logger named "OneLog" (console, and file once the log folder is known) on every read.
OneLog = {}

---Debug-level log call of the facade; output is switched off, so any value (nil too) is accepted and nothing is written.
---@param message any
function OneLog.Debug(message) end

---Warning-level log call of the facade; output is switched off, so any value (nil too) is accepted and nothing is written.
---@param message any
function OneLog.Warning(message) end

---Error-level log call of the facade; output is switched off, so any value (nil too) is accepted and nothing is written.
---@param message any
function OneLog.Error(message) end
