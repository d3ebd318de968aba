---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.PointerInput
engine.PointerInput = {}

---@param x number
---@param y number
---@overload fun(x: number, y: number, button: integer)
function engine.PointerInput.Press(x, y) end

---@param x number
---@param y number
function engine.PointerInput.Move(x, y) end

---@overload fun(button: integer)
function engine.PointerInput.Release() end

---@param x number
---@param y number
function engine.PointerInput.Tap(x, y) end

---@param dx number
---@param dy number
function engine.PointerInput.Scroll(dx, dy) end

---@param finger integer
---@param x number
---@param y number
function engine.PointerInput.TouchDown(finger, x, y) end

---@param finger integer
---@param x number
---@param y number
function engine.PointerInput.TouchMove(finger, x, y) end

---@param finger integer
function engine.PointerInput.TouchUp(finger) end
