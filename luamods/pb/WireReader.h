#pragma once
// A bounds-checked cursor over protocol-buffer wire data. Every read returns false instead of reading
// past the end; the caller decides what the failure means.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace luamods::pb {

class WireReader {
public:
    WireReader(const char* data, std::size_t size)
        : _begin(reinterpret_cast<const std::uint8_t*>(data)), _p(_begin), _end(_begin + size) {}

    bool AtEnd() const { return _p >= _end; }
    std::size_t Offset() const { return static_cast<std::size_t>(_p - _begin); }
    std::size_t Remaining() const { return static_cast<std::size_t>(_end - _p); }
    const char* Position() const { return reinterpret_cast<const char*>(_p); }

    bool ReadVarint(std::uint64_t& value) {
        if (_p < _end && *_p < 0x80) {
            value = *_p++;
            return true;
        }
        std::uint64_t result = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (_p >= _end) return false;
            const std::uint8_t byte = *_p++;
            result |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
            if (byte < 0x80) {
                value = result;
                return true;
            }
        }
        return false;  // more than ten bytes
    }

    bool ReadFixed32(std::uint32_t& value) {
        if (Remaining() < 4) return false;
        std::memcpy(&value, _p, 4);
        _p += 4;
        return true;
    }

    bool ReadFixed64(std::uint64_t& value) {
        if (Remaining() < 8) return false;
        std::memcpy(&value, _p, 8);
        _p += 8;
        return true;
    }

    // A length-delimited value: its bytes stay in the caller's data.
    bool ReadBytes(const char*& data, std::size_t& size) {
        std::uint64_t length = 0;
        if (!ReadVarint(length) || length > Remaining()) return false;
        data = reinterpret_cast<const char*>(_p);
        size = static_cast<std::size_t>(length);
        _p += size;
        return true;
    }

    bool Advance(std::size_t count) {
        if (count > Remaining()) return false;
        _p += count;
        return true;
    }

    // Skips one value of wire type `wireType` of field `number`: a group (wire type 3) up to its end,
    // with the groups inside it down to kMaxGroupDepth levels. An end of group (4) alone is no value.
    bool SkipValue(unsigned wireType, std::uint64_t number) {
        std::uint64_t ignored = 0;
        std::uint32_t ignored32 = 0;
        const char* data = nullptr;
        std::size_t size = 0;
        switch (wireType) {
            case 0: return ReadVarint(ignored);
            case 1: return ReadFixed64(ignored);
            case 2: return ReadBytes(data, size);
            case 3: return SkipGroup(number, 1);
            case 5: return ReadFixed32(ignored32);
            default: return false;
        }
    }

    // Reads what follows the start of group `number`, up to and with its end; false for an end of
    // another group or none.
    bool SkipGroup(std::uint64_t number, int depth) {
        if (depth > kMaxGroupDepth) return false;
        for (;;) {
            std::uint64_t tag = 0;
            if (!ReadVarint(tag)) return false;
            const auto wire = static_cast<unsigned>(tag & 7);
            if (wire == 4) return (tag >> 3) == number;
            if (wire == 3 ? !SkipGroup(tag >> 3, depth + 1) : !SkipValue(wire, tag >> 3)) return false;
        }
    }

    static constexpr int kMaxGroupDepth = 100;

private:
    const std::uint8_t* _begin;
    const std::uint8_t* _p;
    const std::uint8_t* _end;
};

}  // namespace luamods::pb
