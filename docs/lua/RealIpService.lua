---@meta
-- Generated from the runtime's bindings; do not edit.

---@class RealIpService : engine.Behaviour
RealIpService = {}

---Starts one lookup of the device's public IP address on the run's lookup page; "UserManager"."OnGetRealIpSuccess"(ip) follows when it finds one.
function RealIpService:StartGetRealIp() end

---Whether a lookup has found a public IP address.
---@return boolean
function RealIpService:IsRealIpAvailable() end

---The public IP address the last lookup found, or nil.
---@return string?
function RealIpService:GetRealIp() end
