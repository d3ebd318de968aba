---@meta
-- Generated from the runtime's bindings; do not edit.

---@class LocationUtility
LocationUtility = {}

---Metres between two positions on the earth (haversine on a sphere of the WGS-84 equatorial radius).
---@param lat1 number latitude of the first position, degrees
---@param lng1 number longitude of the first position, degrees
---@param lat2 number latitude of the second position, degrees
---@param lng2 number longitude of the second position, degrees
---@return number
function LocationUtility.getDistance(lat1, lng1, lat2, lng2) end
