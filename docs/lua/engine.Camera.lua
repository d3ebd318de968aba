---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Camera : engine.Behaviour
---@field backgroundColor engine.Color
---@field depth number
---@field cullingMask integer
---@field orthographicSize number
---@field targetTexture engine.RenderTexture
---@field rect engine.Rect
---@field main engine.Camera
engine.Camera = {}

function engine.Camera:Render() end
