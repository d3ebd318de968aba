#pragma once
// Little-endian reads and writes of the wire's 16-, 32- and 64-bit integers.

#include <cstdint>
#include <cstring>

namespace sproto::detail {

inline std::uint32_t ReadU16(const std::uint8_t* p) { return p[0] | (std::uint32_t(p[1]) << 8); }

inline std::uint32_t ReadU32(const std::uint8_t* p) {
    return p[0] | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

inline std::uint64_t ReadU64(const std::uint8_t* p) { return ReadU32(p) | (std::uint64_t(ReadU32(p + 4)) << 32); }

inline void WriteU16(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

inline void WriteU32(std::uint8_t* p, std::uint32_t v) {
    WriteU16(p, v & 0xffff);
    WriteU16(p + 2, v >> 16);
}

inline void WriteU64(std::uint8_t* p, std::uint64_t v) {
    WriteU32(p, static_cast<std::uint32_t>(v));
    WriteU32(p + 4, static_cast<std::uint32_t>(v >> 32));
}

inline double ReadDouble(const std::uint8_t* p) {
    const std::uint64_t bits = ReadU64(p);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

inline void WriteDouble(std::uint8_t* p, double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    WriteU64(p, bits);
}

}  // namespace sproto::detail
