#pragma once
// One end of a secured connection: the key, the send counter and the receive window of PACKET.md,
// with the wire form built and undone in place. The client library keeps one for the process, a
// server one per connection. Not thread-safe: the entry points around it hold a lock.

#include <cstdint>
#include <memory>
#include <vector>

#include "sdk/packet/detail/PacketCipher.h"
#include "sdk/packet/detail/ReplayWindow.h"

namespace packet::detail {

class PacketSession {
public:
    enum class Side { Client, Server };

    static constexpr std::size_t PLAIN_MIN = 8;
    static constexpr std::size_t OVERHEAD = 24;  // the counter and the tag
    static constexpr std::size_t WIRE_MAX = 65535;

    PacketSession(Side side, std::uint32_t packetKey);

    // On the client a new key replaces the old one at once. On the server (keepPrevious) the old
    // key is still tried on receipt until the first packet under the new key verifies.
    void SetPacketKey(std::uint32_t packetKey, bool keepPrevious);
    // Back to the state of a new connection: key 0, counters and window at 0.
    void Reset();
    void CountReceived() { ++_received; }

    // The contracts of LoginEncryptBuffer and LoginCrevasseBuffer.
    std::uint16_t Encrypt(std::uint8_t* buffer, std::uint16_t dataSize, std::uint16_t bufferSize);
    std::int32_t Decrypt(std::uint8_t* buffer, std::uint16_t wireSize);

private:
    bool Open(PacketCipher& cipher, std::uint8_t* buffer, std::size_t wireSize);

    std::uint8_t _sendLabel[4];
    std::uint8_t _receiveLabel[4];
    std::unique_ptr<PacketCipher> _cipher;
    std::unique_ptr<PacketCipher> _previous;  // server only, until the new key has been seen
    std::uint64_t _sent = 0;
    std::uint64_t _received = 0;
    ReplayWindow _window;
    std::vector<std::uint8_t> _scratch;  // the sealed bytes, kept while a second key is tried
};

}  // namespace packet::detail
