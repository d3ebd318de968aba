---@meta
-- Generated from the runtime's bindings; do not edit.

---@class GMEIMSDK : IIMSDK
---@overload fun(): GMEIMSDK
GMEIMSDK = {}

---@return GMEIMSDK
function GMEIMSDK.New() end
