---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Camera : engine.Behaviour
---@field backgroundColor engine.Color The colour the camera clears its part of the picture to.
---@field depth number The drawing order among cameras: lower first.
---@field cullingMask integer Bits of the layers whose canvases and renderers the camera draws.
---@field orthographicSize number Half the height of the view in world units.
---@field targetTexture engine.RenderTexture The render texture the camera draws into, or nil for the screen.
---@field rect engine.Rect The camera's part of the picture in fractions (0, 0, 1, 1 is all of it); raises an error unless finite with a positive size.
---@field main engine.Camera The enabled camera drawing to the screen with the lowest depth, or nil.
engine.Camera = {}

---Draws what the camera sees into its target texture (or the screen frame) now.
function engine.Camera:Render() end
