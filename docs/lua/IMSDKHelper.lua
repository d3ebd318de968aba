---@meta
-- Generated from the runtime's bindings; do not edit.

---@class IMSDKHelper
IMSDKHelper = {}

---@return IIMSDK
function IMSDKHelper.CreateIMSDK() end
