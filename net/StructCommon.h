#pragma once
// Sizes and the version number of the login server's socket protocol.

#include <cstdint>

class StructCommon {
public:
    // Width of the body field of CmdBuffer.
    static constexpr std::int32_t SOCKET_PACKAGE = 5054;
    // The protocol's socket buffer size; nothing in the host depends on it.
    static constexpr std::int32_t SOCKET_BUFFER = 5120;
    // The protocol's socket version number; nothing in the host depends on it.
    static constexpr std::int32_t SOCKET_VER = 65;
};
