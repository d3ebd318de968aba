---@meta
-- Generated from the runtime's bindings; do not edit.

---@class AndroidShareSDK : IShareSDK
---@overload fun(): AndroidShareSDK
AndroidShareSDK = {}

---@return AndroidShareSDK
function AndroidShareSDK.New() end
