#pragma once
// A read-only stream over received bytes, as the receive filters see them: the header bytes when the
// engine asks for a body length, the whole packet when it asks for the package. Reads never go past
// the end; a short read returns what there was.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace tcp {

class BufferStream {
public:
    explicit BufferStream(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    std::size_t Length() const { return _bytes.size(); }
    std::size_t Position() const { return _position; }
    std::size_t Remaining() const { return _bytes.size() - _position; }

    // Copies up to count bytes to out and advances past them; returns how many were copied.
    std::size_t Read(std::uint8_t* out, std::size_t count) {
        const std::size_t n = std::min(count, Remaining());
        if (n) std::memcpy(out, _bytes.data() + _position, n);
        _position += n;
        return n;
    }
    // The next count bytes (fewer at the end) without a copy, advancing past them.
    std::span<const std::uint8_t> ReadSpan(std::size_t count) {
        const std::size_t n = std::min(count, Remaining());
        const auto part = _bytes.subspan(_position, n);
        _position += n;
        return part;
    }

private:
    std::span<const std::uint8_t> _bytes;
    std::size_t _position = 0;
};

}  // namespace tcp
