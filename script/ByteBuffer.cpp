#include "script/ByteBuffer.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <stdexcept>
#include <type_traits>

#include "engine/core/Utf8Decoder.h"

namespace Thistlecombe {

namespace {

constexpr std::size_t kMaxStringBytes = 0xFFFF;

// The UTF-8 text of `bytes`: every sequence that is not well-formed UTF-8 becomes U+FFFD.
std::string DecodeUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const char32_t c = engine::Utf8Decoder::Next(bytes, at);
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else if (c < 0x800) {
            text += static_cast<char>(0xC0 | (c >> 6));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            text += static_cast<char>(0xE0 | (c >> 12));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (c >> 18));
            text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return text;
}

template <class U>
U Reversed(U bits) {
    U out = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i) out = static_cast<U>((out << 8) | ((bits >> (8 * i)) & 0xFF));
    return out;
}

}  // namespace

ByteBuffer::ByteBuffer() : _mode(Mode::Writer) {}

ByteBuffer::ByteBuffer(std::optional<std::string> data) : _mode(data ? Mode::Reader : Mode::Writer) {
    if (data) _stream.assign(data->begin(), data->end());
}

void ByteBuffer::RequireWriter(const char* operation) const {
    if (_mode != Mode::Writer)
        throw std::logic_error(std::string("ByteBuffer.") + operation + ": null reference (" +
                               (_mode == Mode::Closed ? "the buffer is closed" : "a reader has no writer") + ")");
}

void ByteBuffer::RequireReader(const char* operation) const {
    if (_mode != Mode::Reader)
        throw std::logic_error(std::string("ByteBuffer.") + operation + ": null reference (" +
                               (_mode == Mode::Closed ? "the buffer is closed" : "a writer has no reader") + ")");
}

template <class T>
void ByteBuffer::WriteLittleEndian(T v) {
    using U = std::make_unsigned_t<T>;
    const auto bits = static_cast<U>(v);
    for (std::size_t i = 0; i < sizeof(T); ++i) _stream.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

template <class T>
T ByteBuffer::ReadLittleEndian(const char* operation) {
    RequireReader(operation);
    if (_stream.size() - _position < sizeof(T))
        throw std::out_of_range(std::string("ByteBuffer.") + operation + ": unable to read beyond the end of the stream (" +
                                std::to_string(_stream.size() - _position) + " of " + std::to_string(sizeof(T)) +
                                " bytes left)");
    using U = std::make_unsigned_t<T>;
    U bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) bits |= static_cast<U>(static_cast<U>(_stream[_position + i]) << (8 * i));
    _position += sizeof(T);
    return static_cast<T>(bits);
}

void ByteBuffer::WriteByte(std::uint8_t v) {
    RequireWriter("WriteByte");
    _stream.push_back(v);
}

void ByteBuffer::WriteShort(std::int16_t v) {
    RequireWriter("WriteShort");
    WriteLittleEndian(v);
}

void ByteBuffer::WriteInt(std::int32_t v) {
    RequireWriter("WriteInt");
    WriteLittleEndian(v);
}

void ByteBuffer::WriteLong(std::int64_t v) {
    RequireWriter("WriteLong");
    WriteLittleEndian(v);
}

void ByteBuffer::WriteFloat(float v) {
    RequireWriter("WriteFloat");
    WriteLittleEndian(Reversed(std::bit_cast<std::uint32_t>(v)));
}

void ByteBuffer::WriteDouble(double v) {
    RequireWriter("WriteDouble");
    WriteLittleEndian(Reversed(std::bit_cast<std::uint64_t>(v)));
}

void ByteBuffer::WriteString(std::string_view v) {
    RequireWriter("WriteString");
    if (v.size() > kMaxStringBytes)
        throw std::length_error("ByteBuffer.WriteString: " + std::to_string(v.size()) +
                                " bytes do not fit the 16-bit count (at most 65535); nothing written");
    WriteLittleEndian(static_cast<std::uint16_t>(v.size()));
    _stream.insert(_stream.end(), v.begin(), v.end());
}

void ByteBuffer::WriteBytes(const std::optional<std::string>& v) {
    RequireWriter("WriteBytes");
    if (!v) throw std::logic_error("ByteBuffer.WriteBytes: null reference (no bytes given)");
    if (v->size() > static_cast<std::size_t>(INT32_MAX))
        throw std::length_error("ByteBuffer.WriteBytes: " + std::to_string(v->size()) + " bytes do not fit the 32-bit count");
    WriteLittleEndian(static_cast<std::int32_t>(v->size()));
    _stream.insert(_stream.end(), v->begin(), v->end());
}

void ByteBuffer::WriteBuffer(const std::optional<std::string>& strBuffer) {
    RequireWriter("WriteBuffer");
    if (!strBuffer) throw std::logic_error("ByteBuffer.WriteBuffer: null reference (no byte string given)");
    WriteBytes(strBuffer);
}

std::uint8_t ByteBuffer::ReadByte() { return ReadLittleEndian<std::uint8_t>("ReadByte"); }
std::int16_t ByteBuffer::ReadShort() { return ReadLittleEndian<std::int16_t>("ReadShort"); }
std::int32_t ByteBuffer::ReadInt() { return ReadLittleEndian<std::int32_t>("ReadInt"); }
std::int64_t ByteBuffer::ReadLong() { return ReadLittleEndian<std::int64_t>("ReadLong"); }
float ByteBuffer::ReadFloat() { return std::bit_cast<float>(Reversed(ReadLittleEndian<std::uint32_t>("ReadFloat"))); }
double ByteBuffer::ReadDouble() { return std::bit_cast<double>(Reversed(ReadLittleEndian<std::uint64_t>("ReadDouble"))); }

std::string ByteBuffer::ReadUpTo(std::size_t count) {
    const std::size_t n = std::min(count, _stream.size() - _position);
    std::string bytes(reinterpret_cast<const char*>(_stream.data()) + _position, n);
    _position += n;
    return bytes;
}

std::string ByteBuffer::ReadString() {
    const std::uint16_t count = ReadLittleEndian<std::uint16_t>("ReadString");
    return DecodeUtf8(ReadUpTo(count));
}

std::string ByteBuffer::ReadBytes() {
    const std::int32_t count = ReadLittleEndian<std::int32_t>("ReadBytes");
    if (count < 0) {
        _position -= sizeof(std::int32_t);
        throw std::invalid_argument("ByteBuffer.ReadBytes: negative byte count " + std::to_string(count));
    }
    return ReadUpTo(static_cast<std::size_t>(count));
}

std::string ByteBuffer::ReadBuffer() {
    RequireReader("ReadBuffer");
    return ReadBytes();
}

std::string ByteBuffer::ToBytes() {
    RequireWriter("ToBytes");
    return std::string(_stream.begin(), _stream.end());
}

void ByteBuffer::Flush() { RequireWriter("Flush"); }

void ByteBuffer::Close() {
    _mode = Mode::Closed;
    _stream.clear();
    _stream.shrink_to_fit();
    _position = 0;
}

}  // namespace Thistlecombe
