---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.SystemInfo
---@field deviceModel string The device's model name.
---@field deviceUniqueIdentifier string An identifier unique to the device.
engine.SystemInfo = {}
