---@meta
-- Generated from the runtime's bindings; do not edit.

---@class iOSShareSDK : IShareSDK
---@overload fun(): iOSShareSDK
iOSShareSDK = {}

---@return iOSShareSDK
function iOSShareSDK.New() end
