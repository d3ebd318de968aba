// The packet security library as the host reaches it (through PacketLibrary) against the server
// mirror and against an independent implementation of PACKET.md.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "sdk/packet/PacketLibrary.h"
#include "sdk/packet/ServerSession.h"
#include "tests/sdk/packet/PacketReference.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using packet::testing::ReferenceOpen;
using packet::testing::ReferenceSeal;

constexpr std::uint32_t KEY = 0x12345678;
constexpr std::uint32_t NEW_KEY = 0xCAFEF00D;

Bytes FromHex(const std::string& hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// A plain packet of n bytes: version 102, check 0, size n, main 255, sub 3, then a counting body.
Bytes Plain(std::size_t n, std::uint8_t seed = 0) {
    Bytes p(n);
    p[0] = 102;
    p[2] = static_cast<std::uint8_t>(n);
    p[3] = static_cast<std::uint8_t>(n >> 8);
    p[4] = 255;
    p[6] = 3;
    for (std::size_t i = 8; i < n; ++i) p[i] = static_cast<std::uint8_t>(i * 7 + seed);
    return p;
}

std::uint64_t CounterOf(const Bytes& wire) {
    std::uint64_t counter = 0;
    for (int i = 7; i >= 0; --i) counter = counter << 8 | wire[4 + i];
    return counter;
}

class PacketSecurity : public ::testing::Test {
protected:
    void SetUp() override {
        _lib.ResetLoginSafetyData();
        _lib.SetPacketKey(KEY);
    }
    void TearDown() override {
        _lib.SetPacketKey(0);
        _lib.ResetLoginSafetyData();
    }

    // The client's wire form of plain, as the socket service builds it (128 spare bytes).
    Bytes ClientSeal(const Bytes& plain) {
        Bytes buffer(plain);
        buffer.resize(plain.size() + 128);
        const auto wire = _lib.LoginEncryptBuffer(buffer.data(), static_cast<std::uint16_t>(plain.size()),
                                                  static_cast<std::uint16_t>(std::min<std::size_t>(buffer.size(), 65535)));
        EXPECT_EQ(wire, plain.size() + 24);
        buffer.resize(wire);
        return buffer;
    }
    // What the client makes of a wire packet, handed over as the receive record is (16 zero bytes after it).
    std::int32_t ClientOpen(const Bytes& wire, Bytes* plain = nullptr) {
        Bytes body(wire);
        body.resize(wire.size() + 16);
        _lib.AddLoginRecvPacketCount();
        const auto n = _lib.LoginCrevasseBuffer(body.data(), static_cast<std::uint16_t>(wire.size()));
        if (plain) *plain = n >= 0 ? Bytes(body.begin(), body.begin() + n) : body;
        return n;
    }
    static Bytes ServerSeal(packet::ServerSession& server, const Bytes& plain) {
        Bytes buffer(plain);
        buffer.resize(plain.size() + 24);
        const auto wire = server.EncryptBuffer(buffer.data(), static_cast<std::uint16_t>(plain.size()),
                                               static_cast<std::uint16_t>(buffer.size()));
        EXPECT_EQ(wire, plain.size() + 24);
        return buffer;
    }
    static std::int32_t ServerOpen(packet::ServerSession& server, const Bytes& wire, Bytes* plain = nullptr) {
        Bytes body(wire);
        const auto n = server.CrevasseBuffer(body.data(), static_cast<std::uint16_t>(wire.size()));
        if (plain && n >= 0) *plain = Bytes(body.begin(), body.begin() + n);
        return n;
    }

    packet::PacketLibrary _lib;
};

// Computed independently (Python's cryptography package) from PACKET.md.
TEST_F(PacketSecurity, WireFormMatchesTheKnownAnswers) {
    const Bytes plain = FromHex("66000c00ff000300aabbccdd");
    EXPECT_EQ(ClientSeal(plain),
              FromHex("66012400010000000000000064e023dfcfc468501fb3b15dc90e7dba3229214e5ce6c63c"));
    packet::ServerSession server(KEY);
    Bytes wire;
    for (int i = 0; i < 258; ++i) wire = ServerSeal(server, plain);
    EXPECT_EQ(wire, FromHex("6602240002010000000000006732c7766027aabb8e133276346bf6e08e816c81780e0244"));
    EXPECT_EQ(ReferenceSeal(KEY, "S2C", 258, plain), wire);
}

TEST_F(PacketSecurity, RoundTripsInBothDirectionsAtEverySize) {
    packet::ServerSession server(KEY);
    for (std::size_t n : {8u, 9u, 100u, 1024u, 5062u, 65511u}) {
        SCOPED_TRACE(n);
        const Bytes plain = Plain(n);
        const Bytes up = ClientSeal(plain);
        EXPECT_EQ(ReferenceOpen(KEY, "C2S", up), plain);
        Bytes opened;
        ASSERT_EQ(ServerOpen(server, up, &opened), static_cast<std::int32_t>(n));
        EXPECT_EQ(opened, plain);

        const Bytes down = ServerSeal(server, plain);
        ASSERT_EQ(ClientOpen(down, &opened), static_cast<std::int32_t>(n));
        EXPECT_EQ(opened, plain);
    }
}

TEST_F(PacketSecurity, HeaderShowsVersionCheckCodeWireLengthAndCounter) {
    Bytes wire;
    for (int i = 0; i < 300; ++i) wire = ClientSeal(Plain(40));
    EXPECT_EQ(wire[0], 102);
    EXPECT_EQ(wire[1], 300 & 0xFF);  // the low byte of the counter
    EXPECT_EQ(wire[2] | wire[3] << 8, 64);
    EXPECT_EQ(CounterOf(wire), 300u);
}

TEST_F(PacketSecurity, EncryptRefusesWhatCannotFitAndLeavesTheBufferUntouched) {
    struct Case {
        const char* what;
        std::uint16_t dataSize;
        std::size_t bufferSize;
    };
    const Case cases[] = {
        {"shorter than a header", 7, 200},
        {"empty", 0, 200},
        {"no room for the counter and tag", 100, 123},
        {"wire form above 65535 bytes", 65512, 65535},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes buffer = Plain(std::max<std::size_t>(c.bufferSize, 8));
        const Bytes before = buffer;
        EXPECT_EQ(_lib.LoginEncryptBuffer(buffer.data(), c.dataSize, static_cast<std::uint16_t>(c.bufferSize)), 0);
        EXPECT_EQ(buffer, before);
    }
    EXPECT_EQ(CounterOf(ClientSeal(Plain(8))), 1u) << "a refusal must not use up a counter";
}

TEST_F(PacketSecurity, AnyAlteredByteIsRejectedWithNothingDecryptedLeftBehind) {
    const Bytes plain = Plain(64, 0x40);
    packet::ServerSession server(KEY);
    const Bytes wire = ServerSeal(server, plain);
    for (std::size_t at = 0; at < wire.size(); ++at) {
        SCOPED_TRACE(at);
        Bytes altered = wire;
        altered[at] ^= 0x01;
        Bytes left;
        ASSERT_EQ(ClientOpen(altered, &left), -1);
        const Bytes body(plain.begin() + 8, plain.end());
        EXPECT_EQ(std::search(left.begin(), left.end(), body.begin(), body.begin() + 8), left.end());
    }
    EXPECT_EQ(ClientOpen(wire), 64) << "rejections must not move the window";
}

TEST_F(PacketSecurity, TruncatedPacketsAreRejected) {
    packet::ServerSession server(KEY);
    const Bytes wire = ServerSeal(server, Plain(100));
    for (std::size_t cut : {1u, 16u, 17u, 92u, 93u, 124u}) {
        SCOPED_TRACE(cut);
        const Bytes truncated(wire.begin(), wire.end() - static_cast<std::ptrdiff_t>(cut));
        EXPECT_EQ(ClientOpen(truncated), -1);
        EXPECT_EQ(ServerOpen(server, truncated), -1);
    }
    EXPECT_EQ(ClientOpen(wire), 100);
}

TEST_F(PacketSecurity, ReplayedPacketsAreRejectedInBothDirections) {
    packet::ServerSession server(KEY);
    const Bytes down = ServerSeal(server, Plain(20));
    EXPECT_EQ(ClientOpen(down), 20);
    EXPECT_EQ(ClientOpen(down), -1);
    const Bytes up = ClientSeal(Plain(20));
    EXPECT_EQ(ServerOpen(server, up), 20);
    EXPECT_EQ(ServerOpen(server, up), -1);
}

TEST_F(PacketSecurity, ReorderedPacketsWithinTheWindowAreAccepted) {
    packet::ServerSession server(KEY);
    std::vector<Bytes> up;
    for (int i = 0; i < 5; ++i) up.push_back(ClientSeal(Plain(16, static_cast<std::uint8_t>(i))));
    for (int i : {4, 0, 2, 1, 3}) {
        Bytes opened;
        EXPECT_EQ(ServerOpen(server, up[i], &opened), 16) << i;
        EXPECT_EQ(opened, Plain(16, static_cast<std::uint8_t>(i)));
    }
}

TEST_F(PacketSecurity, ReplayWindowEdges) {
    const Bytes plain = Plain(12);
    struct Step {
        std::uint64_t counter;
        std::int32_t expected;
        const char* why;
    };
    const Step steps[] = {
        {0, -1, "counter 0 is never valid"},
        {100, 12, "a jump ahead is accepted"},
        {36, 12, "exactly 64 below the highest"},
        {35, -1, "65 below the highest"},
        {100, -1, "the highest again"},
        {36, -1, "an accepted old one again"},
        {99, 12, "just below the highest"},
        {164, 12, "64 ahead: 100 is now at the far edge"},
        {100, -1, "the far edge, already accepted"},
        {101, 12, "inside the window, never seen"},
        {1000, 12, "far ahead clears the window"},
        {936, 12, "64 below after the jump"},
        {935, -1, "65 below after the jump"},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(ClientOpen(ReferenceSeal(KEY, "S2C", step.counter, plain)), step.expected)
            << step.counter << ": " << step.why;
    }
}

TEST_F(PacketSecurity, PacketsOfTheOtherDirectionAreRejected) {
    // A client packet reflected back to the client, and a server packet reflected to the server.
    packet::ServerSession server(KEY);
    EXPECT_EQ(ClientOpen(ClientSeal(Plain(20))), -1);
    EXPECT_EQ(ServerOpen(server, ServerSeal(server, Plain(20))), -1);
}

TEST_F(PacketSecurity, ClientKeyChangeAppliesToTheNextPacketBothWays) {
    packet::ServerSession server(KEY);
    const Bytes underOld = ServerSeal(server, Plain(20));
    _lib.SetPacketKey(NEW_KEY);
    EXPECT_EQ(ClientOpen(underOld), -1);
    EXPECT_EQ(ClientOpen(ReferenceSeal(NEW_KEY, "S2C", 2, Plain(20))), 20);
    EXPECT_EQ(ReferenceOpen(NEW_KEY, "C2S", ClientSeal(Plain(20))), Plain(20));
}

TEST_F(PacketSecurity, ServerKeepsThePreviousKeyUntilTheNewOneVerifies) {
    packet::ServerSession server(KEY);
    const Bytes inFlight = ClientSeal(Plain(20, 1));   // sent before the client heard of the new key
    server.SetPacketKey(NEW_KEY);                       // right after sending the key
    EXPECT_EQ(ReferenceOpen(NEW_KEY, "S2C", ServerSeal(server, Plain(20))), Plain(20)) << "sends use the new key";
    _lib.SetPacketKey(NEW_KEY);
    const Bytes underNew = ClientSeal(Plain(20, 2));
    const Bytes lateOld = ReferenceSeal(KEY, "C2S", 3, Plain(20, 3));
    const Bytes laterOld = ReferenceSeal(KEY, "C2S", 4, Plain(20, 4));

    Bytes opened;
    EXPECT_EQ(ServerOpen(server, inFlight, &opened), 20);
    EXPECT_EQ(opened, Plain(20, 1));
    EXPECT_EQ(ServerOpen(server, lateOld), 20) << "the new key has not verified yet";
    EXPECT_EQ(ServerOpen(server, underNew, &opened), 20);
    EXPECT_EQ(opened, Plain(20, 2));
    EXPECT_EQ(ServerOpen(server, laterOld), -1) << "the previous key is gone";
}

TEST_F(PacketSecurity, ServerKeyChangeKeepsCountersAndWindow) {
    packet::ServerSession server(KEY);
    const Bytes first = ClientSeal(Plain(20));
    EXPECT_EQ(ServerOpen(server, first), 20);
    server.SetPacketKey(NEW_KEY);
    EXPECT_EQ(ServerOpen(server, first), -1) << "a replay under the previous key";
    _lib.SetPacketKey(NEW_KEY);
    EXPECT_EQ(CounterOf(ClientSeal(Plain(20))), 2u);
}

TEST_F(PacketSecurity, ResetStartsTheConnectionAsAServerDoesUnderKeyZero) {
    packet::ServerSession server(KEY);
    const Bytes down = ServerSeal(server, Plain(20));
    EXPECT_EQ(ClientOpen(down), 20);
    const Bytes before = ClientSeal(Plain(20));
    ClientSeal(Plain(20));
    _lib.ResetLoginSafetyData();
    const Bytes first = ClientSeal(Plain(20));
    EXPECT_EQ(CounterOf(first), 1u);
    EXPECT_EQ(ReferenceOpen(0, "C2S", first), Plain(20)) << "the key goes back to 0";
    EXPECT_FALSE(ReferenceOpen(KEY, "C2S", first)) << "the session key does not outlive its connection";
    EXPECT_NE(Bytes(first.begin() + 12, first.end()), Bytes(before.begin() + 12, before.end()))
        << "counter 1 of the new connection is not counter 1 under the old key again";
    packet::ServerSession fresh;  // the server's side of the new connection
    EXPECT_EQ(ServerOpen(fresh, first), 20);
    _lib.SetPacketKey(KEY);
    EXPECT_EQ(ClientOpen(down), 20) << "a new connection's window knows no counter";
}

TEST_F(PacketSecurity, TwoThreadsEncryptingGetDistinctCounters) {
    constexpr int PER_THREAD = 2000;
    std::vector<Bytes> sealed[2];
    auto sender = [&](int which) {
        for (int i = 0; i < PER_THREAD; ++i) {
            Bytes buffer = Plain(32, static_cast<std::uint8_t>(which));
            buffer.resize(32 + 128);
            const auto n = _lib.LoginEncryptBuffer(buffer.data(), 32, static_cast<std::uint16_t>(buffer.size()));
            buffer.resize(n);
            sealed[which].push_back(std::move(buffer));
        }
    };
    std::thread a(sender, 0), b(sender, 1);
    a.join();
    b.join();
    std::vector<Bytes> all(sealed[0]);
    all.insert(all.end(), sealed[1].begin(), sealed[1].end());
    std::sort(all.begin(), all.end(), [](const Bytes& x, const Bytes& y) { return CounterOf(x) < CounterOf(y); });
    packet::ServerSession server(KEY);
    for (std::size_t i = 0; i < all.size(); ++i) {
        ASSERT_EQ(CounterOf(all[i]), i + 1);
        ASSERT_EQ(ServerOpen(server, all[i]), 32);
    }
}

}  // namespace
