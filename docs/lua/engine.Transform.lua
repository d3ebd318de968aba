---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Transform : engine.Component
---@field parent engine.Transform
---@field childCount integer
---@field localPosition engine.Vector3
---@field localScale engine.Vector3
---@field localEulerAngles engine.Vector3
---@field position engine.Vector3
engine.Transform = {}

---@param index integer
---@return engine.Transform
function engine.Transform:GetChild(index) end

---@param path string
---@return engine.Transform
function engine.Transform:Find(path) end

---@param parent engine.Transform
function engine.Transform:SetParent(parent) end

---@return integer
function engine.Transform:GetSiblingIndex() end

---@param index integer
function engine.Transform:SetSiblingIndex(index) end

function engine.Transform:SetAsLastSibling() end

function engine.Transform:SetAsFirstSibling() end
