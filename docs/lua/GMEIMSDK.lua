---@meta
-- Generated from the runtime's bindings; do not edit.

---@class GMEIMSDK : IIMSDK
---@overload fun(): GMEIMSDK
GMEIMSDK = {}

---The voice-message service through the push-to-talk voice client (phones).
---@return GMEIMSDK
function GMEIMSDK.New() end
