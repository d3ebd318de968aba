---@meta
-- Generated from the runtime's bindings; do not edit.

---@class Thistlecombe.ByteBuffer
---@overload fun(): Thistlecombe.ByteBuffer
---@overload fun(data: string?): Thistlecombe.ByteBuffer
Thistlecombe.ByteBuffer = {}

---An empty writer that appends little-endian values.
---
---`New(data: string?): Thistlecombe.ByteBuffer`: A reader over a copy of the bytes, at the first byte; an empty writer when `data` is nil. `data`: byte string to read.
---@return Thistlecombe.ByteBuffer
---@overload fun(data: string?): Thistlecombe.ByteBuffer
function Thistlecombe.ByteBuffer.New() end

---Appends one byte, 0 to 255.
---@param v integer
function Thistlecombe.ByteBuffer:WriteByte(v) end

---Appends a signed 16-bit integer, little-endian.
---@param v integer
function Thistlecombe.ByteBuffer:WriteShort(v) end

---Appends a signed 32-bit integer, little-endian.
---@param v integer
function Thistlecombe.ByteBuffer:WriteInt(v) end

---Appends a signed 64-bit integer, little-endian.
---@param v integer
function Thistlecombe.ByteBuffer:WriteLong(v) end

---Appends a single-precision number, big-endian.
---@param v number
function Thistlecombe.ByteBuffer:WriteFloat(v) end

---Appends a double-precision number, big-endian.
---@param v number
function Thistlecombe.ByteBuffer:WriteDouble(v) end

---Appends the text's bytes after their count as an unsigned 16-bit number; raises an error, writing nothing, beyond 65535 bytes.
---@param v string
function Thistlecombe.ByteBuffer:WriteString(v) end

---Appends the bytes after their count as a signed 32-bit number.
---@param v string?
function Thistlecombe.ByteBuffer:WriteBytes(v) end

---Appends a byte string as WriteBytes does.
---@param strBuffer string?
function Thistlecombe.ByteBuffer:WriteBuffer(strBuffer) end

---Reads one byte; raises an error past the end, consuming nothing.
---@return integer
function Thistlecombe.ByteBuffer:ReadByte() end

---Reads a signed 16-bit little-endian integer; raises an error past the end, consuming nothing.
---@return integer
function Thistlecombe.ByteBuffer:ReadShort() end

---Reads a signed 32-bit little-endian integer; raises an error past the end, consuming nothing.
---@return integer
function Thistlecombe.ByteBuffer:ReadInt() end

---Reads a signed 64-bit little-endian integer; raises an error past the end, consuming nothing.
---@return integer
function Thistlecombe.ByteBuffer:ReadLong() end

---Reads a big-endian single-precision number; raises an error past the end, consuming nothing.
---@return number
function Thistlecombe.ByteBuffer:ReadFloat() end

---Reads a big-endian double-precision number; raises an error past the end, consuming nothing.
---@return number
function Thistlecombe.ByteBuffer:ReadDouble() end

---Reads an unsigned 16-bit count and up to that many bytes as UTF-8 text (ill-formed sequences become U+FFFD).
---@return string
function Thistlecombe.ByteBuffer:ReadString() end

---Reads a signed 32-bit count and up to that many bytes; raises an error for a negative count.
---@return string
function Thistlecombe.ByteBuffer:ReadBytes() end

---Reads bytes written by WriteBuffer, as ReadBytes does.
---@return string
function Thistlecombe.ByteBuffer:ReadBuffer() end

---A copy of every byte written so far; the writer stays usable.
---@return string
function Thistlecombe.ByteBuffer:ToBytes() end

---Flushes the stream; nothing is lost without it.
function Thistlecombe.ByteBuffer:Flush() end

---Drops the stream; every later call but Close raises an error.
function Thistlecombe.ByteBuffer:Close() end
