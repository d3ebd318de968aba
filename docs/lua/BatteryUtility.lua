---@meta
-- Generated from the runtime's bindings; do not edit.

---@class BatteryUtility
BatteryUtility = {}

---Starts the battery plug-in watching the battery; does nothing where it fails or there is no Java side.
function BatteryUtility.Init() end

---The same initialisation as Init, as the host calls it at start-up; errors are swallowed.
function BatteryUtility.CallAndroidBatteryInit() end

---The battery charge in percent; 100 when the plug-in cannot be asked.
---@return integer
function BatteryUtility.GetBatteryLevel() end
