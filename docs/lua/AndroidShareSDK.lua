---@meta
-- Generated from the runtime's bindings; do not edit.

---@class AndroidShareSDK : IShareSDK
---@overload fun(): AndroidShareSDK
AndroidShareSDK = {}

---A share bridge that calls the Android plug-in (WeixinUtil); errors of the Java side reach the script.
---@return AndroidShareSDK
function AndroidShareSDK.New() end
