---@meta
-- Generated from the runtime's bindings; do not edit.

---@class LBSService : engine.Behaviour
LBSService = {}

function LBSService:GetLocation() end

---@return string
function LBSService:GetCity() end

---@return string
function LBSService:GetJsonResult() end
