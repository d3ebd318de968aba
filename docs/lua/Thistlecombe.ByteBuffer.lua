---@meta
-- Generated from the runtime's bindings; do not edit.

---@class Thistlecombe.ByteBuffer
---@overload fun(): Thistlecombe.ByteBuffer
---@overload fun(data: string?): Thistlecombe.ByteBuffer
Thistlecombe.ByteBuffer = {}

---@return Thistlecombe.ByteBuffer
---@overload fun(data: string?): Thistlecombe.ByteBuffer
function Thistlecombe.ByteBuffer.New() end

---@param v integer
function Thistlecombe.ByteBuffer:WriteByte(v) end

---@param v integer
function Thistlecombe.ByteBuffer:WriteShort(v) end

---@param v integer
function Thistlecombe.ByteBuffer:WriteInt(v) end

---@param v integer
function Thistlecombe.ByteBuffer:WriteLong(v) end

---@param v number
function Thistlecombe.ByteBuffer:WriteFloat(v) end

---@param v number
function Thistlecombe.ByteBuffer:WriteDouble(v) end

---@param v string
function Thistlecombe.ByteBuffer:WriteString(v) end

---@param v string?
function Thistlecombe.ByteBuffer:WriteBytes(v) end

---@param strBuffer string?
function Thistlecombe.ByteBuffer:WriteBuffer(strBuffer) end

---@return integer
function Thistlecombe.ByteBuffer:ReadByte() end

---@return integer
function Thistlecombe.ByteBuffer:ReadShort() end

---@return integer
function Thistlecombe.ByteBuffer:ReadInt() end

---@return integer
function Thistlecombe.ByteBuffer:ReadLong() end

---@return number
function Thistlecombe.ByteBuffer:ReadFloat() end

---@return number
function Thistlecombe.ByteBuffer:ReadDouble() end

---@return string
function Thistlecombe.ByteBuffer:ReadString() end

---@return string
function Thistlecombe.ByteBuffer:ReadBytes() end

---@return string
function Thistlecombe.ByteBuffer:ReadBuffer() end

---@return string
function Thistlecombe.ByteBuffer:ToBytes() end

function Thistlecombe.ByteBuffer:Flush() end

function Thistlecombe.ByteBuffer:Close() end
