---@meta
-- Generated from the runtime's bindings; do not edit.

---@class RealIpService : engine.Behaviour
RealIpService = {}

function RealIpService:StartGetRealIp() end

---@return boolean
function RealIpService:IsRealIpAvailable() end

---@return string?
function RealIpService:GetRealIp() end
