---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.SystemInfo
---@field deviceModel string
---@field deviceUniqueIdentifier string
engine.SystemInfo = {}
