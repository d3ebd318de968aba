#pragma once
// The host's binding to the packet-security library "Packet": five static operations with the
// library's own entry-point names. The library is opened by name at the first call of each operation
// (packet::PacketLibrary); a missing library or entry point is a packet::PacketLibraryError raised
// to the caller. The library rewrites the caller's array in place and serialises itself, so these may
// be called from the main thread and the TCP client engine's threads at once.
//
// The array sizes the library is told are checked against the arrays it is given, so it can never be
// asked to read or write past their end.

#include <cstdint>
#include <span>

class SafetyHelper {
public:
    SafetyHelper() = delete;

    // The key of later sends and receives. Scripts set it once their login has obtained it.
    static void SetPacketKey(std::uint32_t dwPacketKey);
    // Starts the library's per-connection state afresh (every new connection): packet key 0, counters
    // and receive window at 0.
    static void ResetLoginSafetyData();
    // Counts one received packet (right before its LoginCrevasseBuffer).
    static void AddLoginRecvPacketCount();
    // Transforms the plain packet in the first wDataSize bytes of the wBufferSize-byte array in place
    // and returns the wire length (0: refused). Throws std::invalid_argument when wDataSize exceeds
    // wBufferSize or wBufferSize exceeds the array.
    static std::uint16_t LoginEncryptBuffer(std::span<std::uint8_t> pcbDataBuffer, std::uint16_t wDataSize,
                                            std::uint16_t wBufferSize);
    // Restores the wire packet of wDataSize bytes in place and returns the plain length; negative:
    // rejected. Throws std::invalid_argument when wDataSize exceeds the array.
    static std::int32_t LoginCrevasseBuffer(std::span<std::uint8_t> pcbDataBuffer, std::uint16_t wDataSize);
};
