#pragma once
// The server-side mirror of the packet security for one connection, for the dev login server and the
// tests (they link libPacket.so). Decrypts what the client sent ("C2S") with its own receive window and
// encrypts what it sends ("S2C") with its own counter. Each session serialises itself.

#include <cstdint>
#include <new>

#include "sdk/packet/Packet.h"

namespace packet {

class ServerSession {
public:
    explicit ServerSession(std::uint32_t packetKey = 0) : _session(PacketServerCreate(packetKey)) {
        if (!_session) throw std::bad_alloc();
    }
    ~ServerSession() { PacketServerDestroy(_session); }
    ServerSession(const ServerSession&) = delete;
    ServerSession& operator=(const ServerSession&) = delete;

    // Call after encrypting the packet that carries the new key (see PacketServerSetPacketKey).
    void SetPacketKey(std::uint32_t packetKey) { PacketServerSetPacketKey(_session, packetKey); }
    // The wire length, or 0 when refused (buffer untouched).
    std::uint16_t EncryptBuffer(std::uint8_t* buffer, std::uint16_t dataSize, std::uint16_t bufferSize) {
        return PacketServerEncryptBuffer(_session, buffer, dataSize, bufferSize);
    }
    // The plain length, or -1 when the packet is rejected.
    std::int32_t CrevasseBuffer(std::uint8_t* buffer, std::uint16_t wireSize) {
        return PacketServerCrevasseBuffer(_session, buffer, wireSize);
    }

private:
    PacketServerSession* _session;
};

}  // namespace packet
