---@meta
-- Generated from the runtime's bindings; do not edit.

---@class ShareSDKHelper
ShareSDKHelper = {}

---The share bridge of the platform the host runs on: Android's plug-in, nothing on iOS, log-only elsewhere.
---@return IShareSDK
function ShareSDKHelper.CreateShareSDK() end
