---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Screen
---@field sleepTimeout integer Whether the screen may dim: engine.SleepTimeout.NeverSleep keeps it on, SystemSetting leaves it to the device.
---@field width integer The screen's width in pixels.
---@field height integer The screen's height in pixels.
engine.Screen = {}
