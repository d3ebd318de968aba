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
        .Constructor<std::optional<std::string>>({"data"})
        .Method("WriteByte", &ByteBuffer::WriteByte, {"v"})
        .Method("WriteShort", &ByteBuffer::WriteShort, {"v"})
        .Method("WriteInt", &ByteBuffer::WriteInt, {"v"})
        .Method("WriteLong", &ByteBuffer::WriteLong, {"v"})
        .Method("WriteFloat", &ByteBuffer::WriteFloat, {"v"})
        .Method("WriteDouble", &ByteBuffer::WriteDouble, {"v"})
        .Method("WriteString", [](ByteBuffer& self, const std::string& v) { self.WriteString(v); }, {"v"})
        .Method("WriteBytes", &ByteBuffer::WriteBytes, {"v"})
        .Method("WriteBuffer", &ByteBuffer::WriteBuffer, {"strBuffer"})
        .Method("ReadByte", &ByteBuffer::ReadByte)
        .Method("ReadShort", &ByteBuffer::ReadShort)
        .Method("ReadInt", &ByteBuffer::ReadInt)
        .Method("ReadLong", &ByteBuffer::ReadLong)
        .Method("ReadFloat", &ByteBuffer::ReadFloat)
        .Method("ReadDouble", &ByteBuffer::ReadDouble)
        .Method("ReadString", &ByteBuffer::ReadString)
        .Method("ReadBytes", [](ByteBuffer& self) { return lua::ByteString(self.ReadBytes()); })
        .Method("ReadBuffer", [](ByteBuffer& self) { return lua::ByteString(self.ReadBuffer()); })
        .Method("ToBytes", [](ByteBuffer& self) { return lua::ByteString(self.ToBytes()); })
        .Method("Flush", &ByteBuffer::Flush)
        .Method("Close", &ByteBuffer::Close);
}

const lua::BindingRegistrar registrar{"Thistlecombe.ByteBuffer", Bind};

}  // namespace

}  // namespace Thistlecombe
