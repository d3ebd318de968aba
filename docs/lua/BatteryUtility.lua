---@meta
-- Generated from the runtime's bindings; do not edit.

---@class BatteryUtility
BatteryUtility = {}

function BatteryUtility.Init() end

function BatteryUtility.CallAndroidBatteryInit() end

---@return integer
function BatteryUtility.GetBatteryLevel() end
