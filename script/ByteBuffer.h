#pragma once
// A binary buffer for the scripts' own byte strings: either a writer (made empty) that appends
// little-endian values, or a reader (made over given bytes) that consumes them. Floating-point values
// are the one big-endian kind, so that a buffer written here reads back unchanged.
//
// Failures are exceptions the binding turns into script errors: a write on a reader or a read on a
// writer (the missing half is a null reference), a fixed-width read past the end (nothing is
// consumed), a negative byte count, and a string too long for its 16-bit count (nothing is written).
// ReadString and ReadBytes return fewer bytes than announced when the bytes run out. One thread.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Thistlecombe {

class ByteBuffer {
public:
    // An empty writer.
    ByteBuffer();
    // A reader over a copy of `data` at its first byte; an empty writer when `data` is absent.
    explicit ByteBuffer(std::optional<std::string> data);

    void WriteByte(std::uint8_t v);
    void WriteShort(std::int16_t v);
    void WriteInt(std::int32_t v);
    void WriteLong(std::int64_t v);
    void WriteFloat(float v);
    void WriteDouble(double v);
    // The bytes of `v` after their count as an unsigned 16-bit number. Throws std::length_error,
    // writing nothing, when `v` is longer than 65535 bytes.
    void WriteString(std::string_view v);
    // The count of `v` as a signed 32-bit number, then `v`. An absent `v` is a null reference.
    void WriteBytes(const std::optional<std::string>& v);
    // The bytes of a script byte string, written as WriteBytes writes them.
    void WriteBuffer(const std::optional<std::string>& strBuffer);

    std::uint8_t ReadByte();
    std::int16_t ReadShort();
    std::int32_t ReadInt();
    std::int64_t ReadLong();
    float ReadFloat();
    double ReadDouble();
    // A 16-bit unsigned count, then up to that many bytes, decoded as UTF-8: each sequence that is not
    // well-formed UTF-8 (a cut one at the end of the stream included) becomes U+FFFD.
    std::string ReadString();
    // A signed 32-bit count, then up to that many bytes. Throws std::invalid_argument for a negative
    // count, consuming nothing.
    std::string ReadBytes();
    std::string ReadBuffer();

    // A copy of every byte written so far; the writer stays usable.
    std::string ToBytes();
    void Flush();
    // Drops the stream; every later operation but Close fails.
    void Close();

private:
    enum class Mode { Writer, Reader, Closed };

    void RequireWriter(const char* operation) const;
    void RequireReader(const char* operation) const;
    template <class T>
    void WriteLittleEndian(T v);
    template <class T>
    T ReadLittleEndian(const char* operation);
    // Up to `count` bytes from the position on.
    std::string ReadUpTo(std::size_t count);

    Mode _mode;
    std::vector<std::uint8_t> _stream;
    std::size_t _position = 0;
};

}  // namespace Thistlecombe
