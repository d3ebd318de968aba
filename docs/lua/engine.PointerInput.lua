---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.PointerInput
engine.PointerInput = {}

---Scripted input: moves the pointer to (x, y) and presses the left button there, in the next frame.
---
---`Press(x: number, y: number, button: integer)`: Scripted input: moves the pointer to (x, y) and presses a button there, in the next frame. `x`: screen pixels from the left. `y`: screen pixels from the bottom. `button`: 0 left, 1 right, 2 middle.
---@param x number screen pixels from the left
---@param y number screen pixels from the bottom
---@overload fun(x: number, y: number, button: integer)
function engine.PointerInput.Press(x, y) end

---Scripted input: moves the pointer to (x, y) in the next frame.
---@param x number screen pixels from the left
---@param y number screen pixels from the bottom
function engine.PointerInput.Move(x, y) end

---Scripted input: lets the left button go where the pointer is.
---
---`Release(button: integer)`: Scripted input: lets a button go where the pointer is. `button`: 0 left, 1 right, 2 middle.
---@overload fun(button: integer)
function engine.PointerInput.Release() end

---Scripted input: a left press at (x, y) in the next frame and its release in the frame after.
---@param x number screen pixels from the left
---@param y number screen pixels from the bottom
function engine.PointerInput.Tap(x, y) end

---Scripted input: turns the scroll wheel where the pointer is.
---@param dx number sideways turn
---@param dy number turn away from the user when positive
function engine.PointerInput.Scroll(dx, dy) end

---Scripted input: a finger touches the screen at (x, y); several can be down, each by its id.
---@param finger integer the finger's id
---@param x number screen pixels from the left
---@param y number screen pixels from the bottom
function engine.PointerInput.TouchDown(finger, x, y) end

---Scripted input: a finger moves to (x, y).
---@param finger integer the finger's id
---@param x number screen pixels from the left
---@param y number screen pixels from the bottom
function engine.PointerInput.TouchMove(finger, x, y) end

---Scripted input: a finger leaves the screen.
---@param finger integer the finger's id
function engine.PointerInput.TouchUp(finger) end
