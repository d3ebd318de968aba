---@meta
-- Generated from the runtime's bindings; do not edit.

---@class LocationUtility
LocationUtility = {}

---@param lat1 number
---@param lng1 number
---@param lat2 number
---@param lng2 number
---@return number
function LocationUtility.getDistance(lat1, lng1, lat2, lng2) end
