---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Transform : engine.Component
---@field parent engine.Transform The parent transform, or nil at the root; setting it keeps the local values.
---@field childCount integer How many children the object has.
---@field localPosition engine.Vector3 The position relative to the parent.
---@field localScale engine.Vector3 The scale relative to the parent.
---@field localEulerAngles engine.Vector3 The rotation relative to the parent, in degrees about x, y and z.
---@field position engine.Vector3 The position in the world.
engine.Transform = {}

---The child at that index, or nil out of range.
---@param index integer 0 for the first child
---@return engine.Transform
function engine.Transform:GetChild(index) end

---The descendant at a "/"-separated path of child names, or nil.
---@param path string child names, as "Panel/OK"
---@return engine.Transform
function engine.Transform:Find(path) end

---Moves the object under `parent` (nil: to the root), keeping its local values.
---@param parent engine.Transform
function engine.Transform:SetParent(parent) end

---The object's place among its parent's children, 0 for the first.
---@return integer
function engine.Transform:GetSiblingIndex() end

---Moves the object to that place among its siblings (drawn in that order).
---@param index integer 0 for the first
function engine.Transform:SetSiblingIndex(index) end

---Moves the object after its siblings, so that it is drawn on top.
function engine.Transform:SetAsLastSibling() end

---Moves the object before its siblings, so that it is drawn first.
function engine.Transform:SetAsFirstSibling() end
