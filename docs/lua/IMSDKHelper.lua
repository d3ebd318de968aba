---@meta
-- Generated from the runtime's bindings; do not edit.

---@class IMSDKHelper
IMSDKHelper = {}

---A new voice-message service for the platform: the voice client on Android and iPhone, the simulation elsewhere.
---@return IIMSDK
function IMSDKHelper.CreateIMSDK() end
