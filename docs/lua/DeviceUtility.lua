---@meta
-- Generated from the runtime's bindings; do not edit.

---@class DeviceUtility
DeviceUtility = {}

---@return string
function DeviceUtility.GetDeviceId() end

---@param content string?
function DeviceUtility.CopyContent2Clipboard(content) end

---@return string?
function DeviceUtility.GetClipboardContent() end

---@param ipv4 string
---@return string
function DeviceUtility.GetIPv6Address(ipv4) end
