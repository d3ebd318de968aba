#include "net/StructBase.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <type_traits>

#include "net/GbkEncoding.h"
#include "net/Memory.h"

namespace {

// The number whose little-endian image starts at `bytes`.
template <class T>
T DecodeLittleEndian(const std::uint8_t* bytes) {
    using U = std::make_unsigned_t<T>;
    U bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) bits |= static_cast<U>(static_cast<U>(bytes[i]) << (8 * i));
    return static_cast<T>(bits);
}

void RequireSize(std::int32_t size, const char* operation) {
    if (size < 0)
        throw std::invalid_argument(std::string(operation) + ": negative field size " + std::to_string(size));
}

}  // namespace

void StructBase::Init(std::span<const std::uint8_t> data) { mInputBuffer = Input{data, 0}; }

std::vector<std::uint8_t> StructBase::ToArray() { return mOutputBuffer; }

template <class T>
void StructBase::WriteLittleEndian(T value) {
    using U = std::make_unsigned_t<T>;
    const auto bits = static_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) mOutputBuffer.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void StructBase::WriteByte(std::uint8_t value) { mOutputBuffer.push_back(value); }
void StructBase::WriteWord(std::uint16_t value) { WriteLittleEndian(value); }
void StructBase::WriteWCHAR(std::uint16_t value) { WriteLittleEndian(value); }
void StructBase::WriteTCHAR(char16_t value) { WriteLittleEndian(static_cast<std::uint16_t>(value)); }
void StructBase::WriteDWord(std::uint32_t value) { WriteLittleEndian(value); }
void StructBase::WriteUInt(std::uint32_t value) { WriteLittleEndian(value); }
void StructBase::WriteCOLORREF(std::uint32_t value) { WriteLittleEndian(value); }
void StructBase::WriteLong(std::int32_t value) { WriteLittleEndian(value); }
void StructBase::WriteINT(std::int32_t value) { WriteLittleEndian(value); }
void StructBase::WriteScore(std::int64_t value) { WriteLittleEndian(value); }
void StructBase::WriteLongLong(std::int64_t value) { WriteLittleEndian(value); }
void StructBase::WriteINT64(std::int64_t value) { WriteLittleEndian(value); }
void StructBase::WriteFloat(float value) { WriteLittleEndian(std::bit_cast<std::uint32_t>(value)); }
void StructBase::WriteDouble(double value) { WriteLittleEndian(std::bit_cast<std::uint64_t>(value)); }
void StructBase::WriteBoolean(bool value) { mOutputBuffer.push_back(value ? 1 : 0); }

void StructBase::WriteBytes(std::span<const std::uint8_t> value, std::int32_t size) {
    RequireSize(size, "WriteBytes");
    const auto width = static_cast<std::size_t>(size);
    if (value.size() < width) {
        const auto padded = Memory::Polishing(value, static_cast<std::int32_t>(width - value.size()));
        mOutputBuffer.insert(mOutputBuffer.end(), padded.begin(), padded.end());
    } else {
        mOutputBuffer.insert(mOutputBuffer.end(), value.begin(), value.begin() + size);
    }
}

void StructBase::WriteString(std::optional<std::string_view> str, std::int32_t size) {
    RequireSize(size, "WriteString");
    if (!str) {
        mOutputBuffer.insert(mOutputBuffer.end(), static_cast<std::size_t>(size), 0);
        return;
    }
    WriteBytes(GbkEncoding::Encode(*str), size);
}

StructBase::Input& StructBase::RequireInput() {
    if (!mInputBuffer) throw std::logic_error("StructBase: read before Init gave it an input");
    return *mInputBuffer;
}

void StructBase::ReadInto(std::span<std::uint8_t> out) {
    Input& in = RequireInput();
    const std::size_t n = std::min(out.size(), in.data.size() - in.position);
    if (n > 0) std::memcpy(out.data(), in.data.data() + in.position, n);
    in.position += n;
}

template <class T>
T StructBase::ReadLittleEndian() {
    std::uint8_t scratch[sizeof(T)] = {};
    ReadInto(scratch);
    return DecodeLittleEndian<T>(scratch);
}

std::uint8_t StructBase::ReadByte() {
    Input& in = RequireInput();
    if (in.position >= in.data.size()) throw std::overflow_error("ReadByte: end of input (-1 does not fit a byte)");
    return in.data[in.position++];
}

std::uint16_t StructBase::ReadWord() { return ReadLittleEndian<std::uint16_t>(); }
std::uint16_t StructBase::ReadWCHAR() { return ReadLittleEndian<std::uint16_t>(); }
char16_t StructBase::ReadTCHAR() { return static_cast<char16_t>(ReadLittleEndian<std::uint16_t>()); }
std::uint32_t StructBase::ReadDWord() { return ReadLittleEndian<std::uint32_t>(); }
std::uint32_t StructBase::ReadUInt() { return ReadLittleEndian<std::uint32_t>(); }
std::uint32_t StructBase::ReadCOLORREF() { return ReadLittleEndian<std::uint32_t>(); }
std::int32_t StructBase::ReadLong() { return ReadLittleEndian<std::int32_t>(); }
std::int32_t StructBase::ReadINT() { return ReadLittleEndian<std::int32_t>(); }
std::int64_t StructBase::ReadScore() { return ReadLittleEndian<std::int64_t>(); }
std::int64_t StructBase::ReadLongLong() { return ReadLittleEndian<std::int64_t>(); }
std::int64_t StructBase::ReadINT64() { return ReadLittleEndian<std::int64_t>(); }
float StructBase::ReadFloat() { return std::bit_cast<float>(ReadLittleEndian<std::uint32_t>()); }
double StructBase::ReadDouble() { return std::bit_cast<double>(ReadLittleEndian<std::uint64_t>()); }
bool StructBase::ReadBoolean() { return ReadLittleEndian<std::uint8_t>() != 0; }

std::vector<std::uint8_t> StructBase::ReadBytes(std::int32_t size) {
    RequireSize(size, "ReadBytes");
    RequireInput();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size), 0);
    ReadInto(bytes);
    return bytes;
}

std::string StructBase::ReadString(std::int32_t size) {
    RequireSize(size, "ReadString");
    return GbkEncoding::Decode(ReadBytes(size));
}

template <class T>
std::vector<T> StructBase::ReadArray(std::int32_t size) {
    RequireSize(size, "array reader");
    constexpr std::size_t width = std::is_same_v<T, bool> ? 1 : sizeof(T);
    const std::size_t total = static_cast<std::size_t>(size) * width;
    if (total > static_cast<std::size_t>(INT32_MAX))
        throw std::length_error("array reader: " + std::to_string(size) + " elements do not fit one read");
    const std::vector<std::uint8_t> block = ReadBytes(static_cast<std::int32_t>(total));
    std::vector<T> result;
    result.reserve(static_cast<std::size_t>(size));
    for (std::size_t i = 0; i < static_cast<std::size_t>(size); ++i) {
        if constexpr (std::is_same_v<T, bool>) result.push_back(block[i] != 0);
        else result.push_back(DecodeLittleEndian<T>(block.data() + i * width));
    }
    return result;
}

std::vector<std::int32_t> StructBase::ReadLongs(std::int32_t size) { return ReadArray<std::int32_t>(size); }
std::vector<std::int32_t> StructBase::ReadINTs(std::int32_t size) { return ReadArray<std::int32_t>(size); }
std::vector<std::uint32_t> StructBase::ReadDwords(std::int32_t size) { return ReadArray<std::uint32_t>(size); }
std::vector<std::uint16_t> StructBase::ReadWords(std::int32_t size) { return ReadArray<std::uint16_t>(size); }
std::vector<std::int64_t> StructBase::ReadLongLongs(std::int32_t size) { return ReadArray<std::int64_t>(size); }
std::vector<bool> StructBase::ReadBooleans(std::int32_t size) { return ReadArray<bool>(size); }
