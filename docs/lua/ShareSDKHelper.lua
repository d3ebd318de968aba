---@meta
-- Generated from the runtime's bindings; do not edit.

---@class ShareSDKHelper
ShareSDKHelper = {}

---@return IShareSDK
function ShareSDKHelper.CreateShareSDK() end
