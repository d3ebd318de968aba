---@meta
-- Generated from the runtime's bindings; do not edit.

---@class SimulationIMSDK : IIMSDK
---@overload fun(): SimulationIMSDK
SimulationIMSDK = {}

---@return SimulationIMSDK
function SimulationIMSDK.New() end
