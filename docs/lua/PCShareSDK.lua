---@meta
-- Generated from the runtime's bindings; do not edit.

---@class PCShareSDK : IShareSDK
---@overload fun(): PCShareSDK
PCShareSDK = {}

---@return PCShareSDK
function PCShareSDK.New() end
