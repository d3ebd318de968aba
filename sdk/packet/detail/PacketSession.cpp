#include "sdk/packet/detail/PacketSession.h"

#include <openssl/crypto.h>

#include <cstring>

namespace packet::detail {

namespace {

constexpr std::size_t COUNTER_OFFSET = 4;
constexpr std::size_t SEALED_OFFSET = 12;  // the header and the counter are the associated data

void PutLittle64(std::uint8_t* at, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint64_t GetLittle64(const std::uint8_t* at) {
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i) value = value << 8 | at[i];
    return value;
}

void Nonce(const std::uint8_t (&label)[4], std::uint64_t counter, std::uint8_t (&nonce)[12]) {
    std::memcpy(nonce, label, 4);
    PutLittle64(nonce + 4, counter);
}

}  // namespace

PacketSession::PacketSession(Side side, std::uint32_t packetKey)
    : _sendLabel{'C', '2', 'S', 0}, _receiveLabel{'S', '2', 'C', 0},
      _cipher(std::make_unique<PacketCipher>(packetKey)) {
    if (side == Side::Server) {
        std::memcpy(_sendLabel, "S2C", 4);
        std::memcpy(_receiveLabel, "C2S", 4);
    }
}

void PacketSession::SetPacketKey(std::uint32_t packetKey, bool keepPrevious) {
    auto next = std::make_unique<PacketCipher>(packetKey);
    if (keepPrevious) {
        // Handing out a key twice before the client uses it: the key still in use stays the fallback.
        if (!_previous) _previous = std::move(_cipher);
    } else {
        _previous.reset();
    }
    _cipher = std::move(next);
}

void PacketSession::Reset() {
    // A new connection starts under key 0, as a server starts it: a session key belongs to the
    // connection whose login handed it out, so no counter of a later connection repeats under it.
    _cipher = std::make_unique<PacketCipher>(0);
    _previous.reset();
    _sent = 0;
    _received = 0;
    _window.Reset();
}

std::uint16_t PacketSession::Encrypt(std::uint8_t* buffer, std::uint16_t dataSize, std::uint16_t bufferSize) {
    const std::size_t plain = dataSize;
    const std::size_t wire = plain + OVERHEAD;
    if (!buffer || plain < PLAIN_MIN || wire > bufferSize || wire > WIRE_MAX) return 0;
    const std::uint64_t counter = _sent + 1;
    // Body first: moving it up frees bytes 4..11 for the counter.
    std::memmove(buffer + SEALED_OFFSET, buffer + COUNTER_OFFSET, plain - COUNTER_OFFSET);
    buffer[1] = static_cast<std::uint8_t>(counter);
    buffer[2] = static_cast<std::uint8_t>(wire);
    buffer[3] = static_cast<std::uint8_t>(wire >> 8);
    PutLittle64(buffer + COUNTER_OFFSET, counter);
    std::uint8_t nonce[12];
    Nonce(_sendLabel, counter, nonce);
    const std::size_t sealed = plain - COUNTER_OFFSET;
    if (!_cipher->Seal(nonce, buffer, SEALED_OFFSET, buffer + SEALED_OFFSET, sealed,
                       buffer + SEALED_OFFSET + sealed)) {
        // Only an OpenSSL failure gets here; the half-built packet must not leak plain bytes.
        OPENSSL_cleanse(buffer, wire);
        return 0;
    }
    _sent = counter;
    return static_cast<std::uint16_t>(wire);
}

bool PacketSession::Open(PacketCipher& cipher, std::uint8_t* buffer, std::size_t wireSize) {
    const std::uint64_t counter = GetLittle64(buffer + COUNTER_OFFSET);
    std::uint8_t nonce[12];
    Nonce(_receiveLabel, counter, nonce);
    const std::size_t sealed = wireSize - SEALED_OFFSET - PacketCipher::TAG_SIZE;
    return cipher.Open(nonce, buffer, SEALED_OFFSET, buffer + SEALED_OFFSET, sealed,
                       buffer + SEALED_OFFSET + sealed);
}

std::int32_t PacketSession::Decrypt(std::uint8_t* buffer, std::uint16_t wireSize) {
    const std::size_t wire = wireSize;
    if (!buffer || wire < PLAIN_MIN + OVERHEAD) return -1;
    const std::uint64_t counter = GetLittle64(buffer + COUNTER_OFFSET);
    if (!_window.CanAccept(counter)) return -1;
    const std::size_t sealed = wire - SEALED_OFFSET - PacketCipher::TAG_SIZE;
    bool opened = false;
    if (_previous) {
        // Decryption is in place, so keep the sealed bytes for a second try under the previous key.
        _scratch.assign(buffer + SEALED_OFFSET, buffer + SEALED_OFFSET + sealed);
        opened = Open(*_cipher, buffer, wire);
        if (opened) {
            _previous.reset();
        } else {
            std::memcpy(buffer + SEALED_OFFSET, _scratch.data(), sealed);
            opened = Open(*_previous, buffer, wire);
        }
        OPENSSL_cleanse(_scratch.data(), _scratch.size());
    } else {
        opened = Open(*_cipher, buffer, wire);
    }
    if (!opened) {
        OPENSSL_cleanse(buffer + SEALED_OFFSET, sealed);
        return -1;
    }
    _window.Accept(counter);
    const std::size_t plain = wire - OVERHEAD;
    std::memmove(buffer + COUNTER_OFFSET, buffer + SEALED_OFFSET, sealed);
    buffer[1] = 0;
    buffer[2] = static_cast<std::uint8_t>(plain);
    buffer[3] = static_cast<std::uint8_t>(plain >> 8);
    // What is left beyond the plain packet is the old tail: clear it rather than leave copies about.
    std::memset(buffer + plain, 0, wire - plain);
    return static_cast<std::int32_t>(plain);
}

}  // namespace packet::detail
