---@meta
-- Generated from the runtime's bindings; do not edit.

---@class ILog
ILog = {}

---Logs the message's text at debug level through this logger's appenders; never fails because of output.
---@param message any any value; nil is an error
function ILog:Debug(message) end

---Logs the message's text at warning level through this logger's appenders; never fails because of output.
---@param message any any value; nil is an error
function ILog:Warning(message) end

---Logs the message's text at error level through this logger's appenders; never fails because of output.
---@param message any any value; nil is an error
function ILog:Error(message) end
