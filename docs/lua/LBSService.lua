---@meta
-- Generated from the runtime's bindings; do not edit.

---@class LBSService : engine.Behaviour
LBSService = {}

---Starts the position service when the user has enabled it and waits up to 20 s for it; once it runs, "UserManager"."OnLbsSuccess"(city) follows.
function LBSService:GetLocation() end

---"无法获取" until the position service has started once, then the empty string (no place names are looked up).
---@return string
function LBSService:GetCity() end

---Always the empty string.
---@return string
function LBSService:GetJsonResult() end
