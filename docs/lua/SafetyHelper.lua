---@meta
-- Generated from the runtime's bindings; do not edit.

---@class SafetyHelper
SafetyHelper = {}

---@param dwPacketKey integer
function SafetyHelper.SetPacketKey(dwPacketKey) end

function SafetyHelper.ResetLoginSafetyData() end

function SafetyHelper.AddLoginRecvPacketCount() end

---@param pcbDataBuffer string
---@param wDataSize integer
---@param wBufferSize integer
---@return integer
function SafetyHelper.LoginEncryptBuffer(pcbDataBuffer, wDataSize, wBufferSize) end

---@param pcbDataBuffer string
---@param wDataSize integer
---@return integer
function SafetyHelper.LoginCrevasseBuffer(pcbDataBuffer, wDataSize) end
