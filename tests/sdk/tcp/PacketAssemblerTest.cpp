// Framing without sockets: every way a stream can be cut into reads gives the same packets.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "sdk/tcp/ClientError.h"
#include "sdk/tcp/PacketAssembler.h"
#include "tests/sdk/tcp/LengthFilter.h"

namespace {

using tcp::ClientError;
using tcp::PacketAssembler;
using tcp::testing::LengthFilter;
using tcp::testing::MakePacket;
using tcp::testing::Packet;

struct Collector {
    explicit Collector(std::size_t maxBody = LengthFilter::DEFAULT_MAX_BODY_LENGTH)
        : filter(maxBody), assembler(filter, [this](tcp::BufferStream& s) { packets.push_back(filter.ResolvePackage(s)); }) {}
    std::error_code Feed(const Packet& bytes) {
        std::string message;
        auto error = assembler.Feed(bytes, message);
        if (error) messages.push_back(message);
        return error;
    }
    LengthFilter filter;
    PacketAssembler assembler;
    std::vector<Packet> packets;
    std::vector<std::string> messages;
};

Packet Concat(const std::vector<Packet>& parts) {
    Packet all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(PacketAssembler, EveryTwoWaySplitOfAStreamGivesTheSamePackets) {
    const std::vector<Packet> sent = {MakePacket(4), MakePacket(10, 1), MakePacket(300, 2), MakePacket(8, 3)};
    const Packet stream = Concat(sent);
    for (std::size_t a = 0; a <= stream.size(); ++a) {
        Collector c;
        ASSERT_FALSE(c.Feed(Packet(stream.begin(), stream.begin() + a)));
        ASSERT_FALSE(c.Feed(Packet(stream.begin() + a, stream.end())));
        ASSERT_EQ(c.packets, sent) << "split at " << a;
        EXPECT_EQ(c.assembler.Buffered(), 0u);
    }
}

TEST(PacketAssembler, ByteByByteAndThreeSegmentReadsGiveTheSamePackets) {
    const std::vector<Packet> sent = {MakePacket(8), MakePacket(1000, 5), MakePacket(4)};
    const Packet stream = Concat(sent);
    Collector byByte;
    for (auto b : stream) ASSERT_FALSE(byByte.Feed({b}));
    EXPECT_EQ(byByte.packets, sent);
    for (std::size_t a = 1; a < 20; ++a) {
        Collector three;
        ASSERT_FALSE(three.Feed(Packet(stream.begin(), stream.begin() + a)));
        ASSERT_FALSE(three.Feed(Packet(stream.begin() + a, stream.begin() + 500)));
        EXPECT_EQ(three.packets.size(), 1u) << "only the first packet is whole after 500 bytes";
        ASSERT_FALSE(three.Feed(Packet(stream.begin() + 500, stream.end())));
        EXPECT_EQ(three.packets, sent);
    }
}

TEST(PacketAssembler, BadLengthsStopTheStreamWithTheirCode) {
    struct Case {
        const char* what;
        std::uint16_t length;
        ClientError code;
    };
    const Case cases[] = {
        {"length 0", 0, ClientError::LengthBelowHeader},
        {"length 3", 3, ClientError::LengthBelowHeader},
        {"body one above the limit", 4 + 101, ClientError::LengthAboveLimit},
        {"largest length", 65535, ClientError::LengthAboveLimit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Collector collector(100);
        Packet stream = MakePacket(104);  // a good one first, at the limit
        stream.insert(stream.end(), {102, 0, static_cast<std::uint8_t>(c.length), static_cast<std::uint8_t>(c.length >> 8)});
        const auto after = MakePacket(8);
        stream.insert(stream.end(), after.begin(), after.end());
        EXPECT_EQ(collector.Feed(stream), c.code);
        EXPECT_EQ(collector.packets, std::vector<Packet>{MakePacket(104)}) << "nothing after the bad header";
        EXPECT_EQ(collector.assembler.Buffered(), 0u);
        EXPECT_TRUE(collector.Feed(MakePacket(8))) << "a broken stream stays broken";
        collector.assembler.Reset();
        EXPECT_FALSE(collector.Feed(MakePacket(8)));
    }
}

TEST(PacketAssembler, IncompletePacketHoldsNoMoreThanItsLength) {
    Collector c(65531);
    const Packet big = MakePacket(65535);
    ASSERT_FALSE(c.Feed(Packet(big.begin(), big.end() - 1)));
    EXPECT_EQ(c.assembler.Buffered(), 65534u);
    EXPECT_EQ(c.assembler.Expected(), 65535u);
    EXPECT_LE(c.assembler.Buffered(), c.filter.HeaderSize() + c.filter.MaxBodyLength());
    ASSERT_FALSE(c.Feed({big.back()}));
    EXPECT_EQ(c.packets, std::vector<Packet>{big});
}

TEST(PacketAssembler, ResolverExceptionsPassThroughAndBreakTheStream) {
    LengthFilter filter;
    PacketAssembler assembler(filter, [](tcp::BufferStream&) { throw std::runtime_error("handler refused"); });
    std::string message;
    EXPECT_THROW(assembler.Feed(MakePacket(8), message), std::runtime_error);
    EXPECT_EQ(assembler.Feed(MakePacket(8), message), ClientError::PackageFailed);
}

}  // namespace
