---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.HostRoutine
---@field name string What the routine does, for messages ("TextureUtility.CaptureByCamera").
---@field started boolean Whether the routine has been started; it runs at most once.
---@field isDone boolean Whether a started routine has finished, failed or been stopped.
engine.HostRoutine = {}
