---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Input
---@field mousePosition engine.Vector2 The pointer's position in screen pixels from the bottom-left corner.
---@field touchCount integer How many fingers touch the screen this frame (one lifted this frame included).
engine.Input = {}

---Whether the key is held down this frame.
---@param key engine.KeyCode engine.KeyCode
---@return boolean
function engine.Input.GetKey(key) end

---Whether the key went down this frame.
---@param key engine.KeyCode engine.KeyCode
---@return boolean
function engine.Input.GetKeyDown(key) end

---Whether the key went up this frame.
---@param key engine.KeyCode engine.KeyCode
---@return boolean
function engine.Input.GetKeyUp(key) end

---Whether the mouse button is held down this frame.
---@param button integer 0 left, 1 right, 2 middle
---@return boolean
function engine.Input.GetMouseButton(button) end

---Whether the mouse button went down this frame.
---@param button integer 0 left, 1 right, 2 middle
---@return boolean
function engine.Input.GetMouseButtonDown(button) end

---Whether the mouse button went up this frame.
---@param button integer 0 left, 1 right, 2 middle
---@return boolean
function engine.Input.GetMouseButtonUp(button) end

---A finger of this frame, in the order they went down; raises an error outside 0 to touchCount - 1.
---@param index integer 0 for the first
---@return engine.Touch
function engine.Input.GetTouch(index) end
