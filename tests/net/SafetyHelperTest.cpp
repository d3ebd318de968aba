// SafetyHelper against the packet library and its server mirror: what the client seals the server
// opens, what the server seals the client restores in place, and sizes the arrays cannot hold are
// refused before the library sees them.

#include <gtest/gtest.h>

#include <vector>

#include "net/BinaryRequestInfo.h"
#include "net/PbHelper.h"
#include "net/SafetyHelper.h"
#include "sdk/packet/ServerSession.h"

namespace {
using Bytes = std::vector<std::uint8_t>;
const Bytes kBody{0xAA, 0xBB, 0xCC};
}  // namespace

TEST(SafetyHelper, ClientAndServerUnderstandEachOther) {
    constexpr std::uint32_t key = 0x5EED1234;
    SafetyHelper::ResetLoginSafetyData();
    SafetyHelper::SetPacketKey(key);
    packet::ServerSession server(key);

    // Client to server: the plain packet in a buffer 128 bytes longer, as the socket service sends it.
    const Bytes plain = PbHelper::PackCmd(7, 2, kBody);
    Bytes buffer = plain;
    buffer.resize(plain.size() + 128);
    const std::uint16_t wire = SafetyHelper::LoginEncryptBuffer(buffer, static_cast<std::uint16_t>(plain.size()),
                                                                static_cast<std::uint16_t>(buffer.size()));
    ASSERT_GT(wire, plain.size());
    ASSERT_EQ(server.CrevasseBuffer(buffer.data(), wire), static_cast<std::int32_t>(plain.size()));
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + static_cast<long>(plain.size())), plain);

    // Server to client: the record the receive filter makes (wire bytes + 16 zero bytes).
    Bytes reply = PbHelper::PackCmd(0, 1);  // a probe
    const std::size_t replySize = reply.size();
    reply.resize(replySize + 128);
    const std::uint16_t replyWire = server.EncryptBuffer(reply.data(), static_cast<std::uint16_t>(replySize),
                                                         static_cast<std::uint16_t>(reply.size()));
    ASSERT_GT(replyWire, 0);
    BinaryRequestInfo record = BinaryRequestInfo::FromPacket({reply.data(), replyWire});
    Bytes tampered = record.Body;
    SafetyHelper::AddLoginRecvPacketCount();
    ASSERT_EQ(SafetyHelper::LoginCrevasseBuffer(record.Body, record.PacketSize), static_cast<std::int32_t>(replySize));
    EXPECT_EQ(Bytes(record.Body.begin(), record.Body.begin() + static_cast<long>(replySize)), PbHelper::PackCmd(0, 1));

    // A replay of the same packet and an altered one are rejected: the caller drops them.
    tampered[12] ^= 0x01;
    SafetyHelper::AddLoginRecvPacketCount();
    EXPECT_LT(SafetyHelper::LoginCrevasseBuffer(tampered, record.PacketSize), 0);
}

TEST(SafetyHelper, SizesBeyondTheArrayAreRefusedBeforeTheLibrary) {
    Bytes small(16, 0);
    EXPECT_THROW(SafetyHelper::LoginEncryptBuffer(small, 8, 17), std::invalid_argument);
    EXPECT_THROW(SafetyHelper::LoginEncryptBuffer(small, 12, 10), std::invalid_argument);
    EXPECT_THROW(SafetyHelper::LoginCrevasseBuffer(small, 17), std::invalid_argument);
    EXPECT_EQ(small, Bytes(16, 0));
    // Within the array, the library's own refusal (too small for the wire form) is a 0, not an error.
    EXPECT_EQ(SafetyHelper::LoginEncryptBuffer(small, 8, 16), 0);
}
