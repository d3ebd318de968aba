---@meta
-- Generated from the runtime's bindings; do not edit.

---@class DeviceUtility
DeviceUtility = {}

---A text identifying the device: on Android the IMEI, else the MAC address, else the engine's device identifier; elsewhere the engine's identifier.
---@return string
function DeviceUtility.GetDeviceId() end

---Puts the text on the clipboard (nil clears it); errors of the Java side reach the script.
---@param content string?
function DeviceUtility.CopyContent2Clipboard(content) end

---The clipboard's text, or nil; errors of the Java side reach the script.
---@return string?
function DeviceUtility.GetClipboardContent() end

---Returns `ipv4` unchanged.
---@param ipv4 string
---@return string
function DeviceUtility.GetIPv6Address(ipv4) end
