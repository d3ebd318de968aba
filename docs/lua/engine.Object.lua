---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Object
---@field name string The object's name.
engine.Object = {}

---A number unique to this object during the run.
---@return number
function engine.Object:GetInstanceID() end

---Destroys the object (a component, a game object with its children, or an asset) at the end of the frame; nothing for nil.
---@param obj engine.Object
function engine.Object.Destroy(obj) end

---Keeps the object when the scene changes; nothing for nil.
---@param target engine.GameObject
function engine.Object.DontDestroyOnLoad(target) end
