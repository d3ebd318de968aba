// Thistlecombe.ByteBuffer: the scripts' binary buffer.

#include <optional>
#include <string>

#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "runtime/ByteString.h"
#include "script/ByteBuffer.h"

namespace Thistlecombe {

namespace {

void Bind(lua::Binder& b) {
    b.Class<ByteBuffer>("Thistlecombe.ByteBuffer")
        .Constructor<>()
        .Doc("An empty writer that appends little-endian values.")
        .Constructor<std::optional<std::string>>({"data"})
        .Doc("A reader over a copy of the bytes, at the first byte; an empty writer when `data` is nil.",
             {{"data", "byte string to read"}})
        .Method("WriteByte", &ByteBuffer::WriteByte, {"v"})
        .Doc("Appends one byte, 0 to 255.")
        .Method("WriteShort", &ByteBuffer::WriteShort, {"v"})
        .Doc("Appends a signed 16-bit integer, little-endian.")
        .Method("WriteInt", &ByteBuffer::WriteInt, {"v"})
        .Doc("Appends a signed 32-bit integer, little-endian.")
        .Method("WriteLong", &ByteBuffer::WriteLong, {"v"})
        .Doc("Appends a signed 64-bit integer, little-endian.")
        .Method("WriteFloat", &ByteBuffer::WriteFloat, {"v"})
        .Doc("Appends a single-precision number, big-endian.")
        .Method("WriteDouble", &ByteBuffer::WriteDouble, {"v"})
        .Doc("Appends a double-precision number, big-endian.")
        .Method("WriteString", [](ByteBuffer& self, const std::string& v) { self.WriteString(v); }, {"v"})
        .Doc("Appends the text's bytes after their count as an unsigned 16-bit number; raises an error, writing "
             "nothing, beyond 65535 bytes.")
        .Method("WriteBytes", &ByteBuffer::WriteBytes, {"v"})
        .Doc("Appends the bytes after their count as a signed 32-bit number.")
        .Method("WriteBuffer", &ByteBuffer::WriteBuffer, {"strBuffer"})
        .Doc("Appends a byte string as WriteBytes does.")
        .Method("ReadByte", &ByteBuffer::ReadByte)
        .Doc("Reads one byte; raises an error past the end, consuming nothing.")
        .Method("ReadShort", &ByteBuffer::ReadShort)
        .Doc("Reads a signed 16-bit little-endian integer; raises an error past the end, consuming nothing.")
        .Method("ReadInt", &ByteBuffer::ReadInt)
        .Doc("Reads a signed 32-bit little-endian integer; raises an error past the end, consuming nothing.")
        .Method("ReadLong", &ByteBuffer::ReadLong)
        .Doc("Reads a signed 64-bit little-endian integer; raises an error past the end, consuming nothing.")
        .Method("ReadFloat", &ByteBuffer::ReadFloat)
        .Doc("Reads a big-endian single-precision number; raises an error past the end, consuming nothing.")
        .Method("ReadDouble", &ByteBuffer::ReadDouble)
        .Doc("Reads a big-endian double-precision number; raises an error past the end, consuming nothing.")
        .Method("ReadString", &ByteBuffer::ReadString)
        .Doc("Reads an unsigned 16-bit count and up to that many bytes as UTF-8 text (ill-formed sequences become "
             "U+FFFD).")
        .Method("ReadBytes", [](ByteBuffer& self) { return lua::ByteString(self.ReadBytes()); })
        .Doc("Reads a signed 32-bit count and up to that many bytes; raises an error for a negative count.")
        .Method("ReadBuffer", [](ByteBuffer& self) { return lua::ByteString(self.ReadBuffer()); })
        .Doc("Reads bytes written by WriteBuffer, as ReadBytes does.")
        .Method("ToBytes", [](ByteBuffer& self) { return lua::ByteString(self.ToBytes()); })
        .Doc("A copy of every byte written so far; the writer stays usable.")
        .Method("Flush", &ByteBuffer::Flush)
        .Doc("Flushes the stream; nothing is lost without it.")
        .Method("Close", &ByteBuffer::Close)
        .Doc("Drops the stream; every later call but Close raises an error.");
}

const lua::BindingRegistrar registrar{"Thistlecombe.ByteBuffer", Bind};

}  // namespace

}  // namespace Thistlecombe
