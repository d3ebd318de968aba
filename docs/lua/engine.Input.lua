---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Input
---@field mousePosition engine.Vector2
---@field touchCount integer
engine.Input = {}

---@param key engine.KeyCode
---@return boolean
function engine.Input.GetKey(key) end

---@param key engine.KeyCode
---@return boolean
function engine.Input.GetKeyDown(key) end

---@param key engine.KeyCode
---@return boolean
function engine.Input.GetKeyUp(key) end

---@param button integer
---@return boolean
function engine.Input.GetMouseButton(button) end

---@param button integer
---@return boolean
function engine.Input.GetMouseButtonDown(button) end

---@param button integer
---@return boolean
function engine.Input.GetMouseButtonUp(button) end

---@param index integer
---@return engine.Touch
function engine.Input.GetTouch(index) end
