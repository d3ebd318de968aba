---@meta
-- Generated from the runtime's bindings; do not edit.

---@class SimulationIMSDK : IIMSDK
---@overload fun(): SimulationIMSDK
SimulationIMSDK = {}

---A voice-message service that accepts every call and answers only Init (desktops).
---@return SimulationIMSDK
function SimulationIMSDK.New() end
