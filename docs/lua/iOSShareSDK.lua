---@meta
-- Generated from the runtime's bindings; do not edit.

---@class iOSShareSDK : IShareSDK
---@overload fun(): iOSShareSDK
iOSShareSDK = {}

---A share bridge whose operations do nothing.
---@return iOSShareSDK
function iOSShareSDK.New() end
