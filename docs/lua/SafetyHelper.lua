---@meta
-- Generated from the runtime's bindings; do not edit.

---@class SafetyHelper
SafetyHelper = {}

---Sets the key the packet security uses for later sends and receives.
---@param dwPacketKey integer the key from the login flow, unsigned 32-bit
function SafetyHelper.SetPacketKey(dwPacketKey) end

---Starts the packet security's per-connection state afresh; the socket service calls it on every new connection.
function SafetyHelper.ResetLoginSafetyData() end

---Counts one received packet in the packet security; the socket service calls it before each LoginCrevasseBuffer.
function SafetyHelper.AddLoginRecvPacketCount() end

---Secures a copy of a plain packet and returns the length the wire packet would have; the script's bytes are not changed.
---@param pcbDataBuffer string the plain packet
---@param wDataSize integer bytes of the packet
---@param wBufferSize integer bytes of room in all, 128 more than the packet
---@return integer
function SafetyHelper.LoginEncryptBuffer(pcbDataBuffer, wDataSize, wBufferSize) end

---Restores a copy of a received wire packet and returns the plain packet's length, negative when the packet is rejected; the script's bytes are not changed.
---@param pcbDataBuffer string the wire packet
---@param wDataSize integer bytes of the wire packet
---@return integer
function SafetyHelper.LoginCrevasseBuffer(pcbDataBuffer, wDataSize) end
