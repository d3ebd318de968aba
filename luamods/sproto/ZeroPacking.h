#pragma once
// sproto's zero packing. The message is taken in 8-byte words (the last one padded with zeros); a word
// becomes a tag byte whose bit i says that byte i is not zero, followed by its non-zero bytes. Tag 0xff
// is followed by a count N and (N + 1) words copied as they are, which packs runs of words with few
// zeros. Unpacking gives the padded length back. Plain functions over caller buffers, for the Lua
// binding (which sizes its buffers first) and the fuzz target.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace sproto {

class ZeroPacking {
public:
    // The most bytes Pack can write for `size` input bytes.
    static std::size_t PackedBound(std::size_t size);
    // Packs `size` bytes of `src` into `dst` (PackedBound(size) bytes); returns the packed length.
    static std::size_t Pack(const std::uint8_t* src, std::size_t size, std::uint8_t* dst);
    // The length `src` unpacks to, or none when it is truncated.
    static std::optional<std::size_t> UnpackedSize(const std::uint8_t* src, std::size_t size);
    // Unpacks `src`, which UnpackedSize accepted, into `dst` (that many bytes).
    static void Unpack(const std::uint8_t* src, std::size_t size, std::uint8_t* dst);
};

}  // namespace sproto
