---@meta
-- Generated from the runtime's bindings; do not edit.

---@class PCShareSDK : IShareSDK
---@overload fun(): PCShareSDK
PCShareSDK = {}

---A share bridge that only logs the requests.
---@return PCShareSDK
function PCShareSDK.New() end
