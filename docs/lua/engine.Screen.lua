---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Screen
---@field sleepTimeout integer
---@field width integer
---@field height integer
engine.Screen = {}
