---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Time
---@field time number Game time in seconds at the start of this frame, scaled by timeScale.
---@field deltaTime number Game seconds since the last frame, scaled by timeScale.
---@field unscaledTime number Seconds at the start of this frame, not scaled.
---@field unscaledDeltaTime number Seconds since the last frame, not scaled.
---@field realtimeSinceStartup number Real seconds since the engine started.
---@field timeScale number How fast game time runs: 1 normal, 0 paused; a negative value is taken as 0, one that is not finite raises an error.
---@field frameCount number Frames since the engine started.
engine.Time = {}
