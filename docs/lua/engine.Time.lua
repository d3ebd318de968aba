---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Time
---@field time number
---@field deltaTime number
---@field unscaledTime number
---@field unscaledDeltaTime number
---@field realtimeSinceStartup number
---@field timeScale number
---@field frameCount number
engine.Time = {}
