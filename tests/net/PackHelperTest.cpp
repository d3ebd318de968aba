#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/PackHelper.h"
#include "net/PbHelper.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct PackCase {
    const char* name;
    std::function<Bytes()> pack;
    Bytes expected;
};

class PackCmd : public ::testing::TestWithParam<PackCase> {};

TEST_P(PackCmd, BuildsThePlainWireForm) { EXPECT_EQ(GetParam().pack(), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Layouts, PackCmd,
    ::testing::Values(
        PackCase{"HeartbeatAnswerIsHeaderOnly", [] { return PackHelper::PackCmd(1, 0); },
                 {0x66, 0x00, 0x08, 0x00, 0x00, 0x00, 0x01, 0x00}},
        PackCase{"HostBodyFormUsesMainCommand255", [] { return PackHelper::PackCmd(5, Bytes{}); },
                 {0x66, 0x00, 0x08, 0x00, 0xFF, 0x00, 0x05, 0x00}},
        PackCase{"HostBodyFormAppendsTheBody", [] { return PackHelper::PackCmd(3, Bytes{1, 2}); },
                 {0x66, 0x00, 0x0A, 0x00, 0xFF, 0x00, 0x03, 0x00, 1, 2}},
        PackCase{"ScriptHeaderOnlyFormTakesSubFirst", [] { return PbHelper::PackCmd(2, 7); },
                 {0x66, 0x00, 0x08, 0x00, 0x07, 0x00, 0x02, 0x00}},
        PackCase{"ScriptBodyFormTakesMainFirst", [] { return PbHelper::PackCmd(7, 2, Bytes{0xAA, 0xBB, 0xCC}); },
                 {0x66, 0x00, 0x0B, 0x00, 0x07, 0x00, 0x02, 0x00, 0xAA, 0xBB, 0xCC}},
        PackCase{"LargestCommandNumbers", [] { return PbHelper::PackCmd(0xFFFF, 0xFFFE, Bytes{}); },
                 {0x66, 0x00, 0x08, 0x00, 0xFF, 0xFF, 0xFE, 0xFF}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PackCmdLimits, BodyOf65527BytesFillsTheLargestPacket) {
    const Bytes body(65527, 0x11);
    const Bytes packet = PbHelper::PackCmd(1, 2, body);
    ASSERT_EQ(packet.size(), 65535u);
    EXPECT_EQ(packet[2], 0xFF);
    EXPECT_EQ(packet[3], 0xFF);
    EXPECT_EQ(packet.back(), 0x11);
}

struct WrapCase {
    std::size_t bodyLength;
    std::size_t packetSize;
    bool headerCopied;
};

class PackCmdWrap : public ::testing::TestWithParam<WrapCase> {};

// A body past the limit wraps the 16-bit size; what no longer fits is left zero and nothing throws.
TEST_P(PackCmdWrap, GivesTheZeroedArrayOfTheWrappedSize) {
    const Bytes body(GetParam().bodyLength, 0x22);
    Bytes packet;
    ASSERT_NO_THROW(packet = PbHelper::PackCmd(1, 2, body));
    ASSERT_EQ(packet.size(), GetParam().packetSize);
    const Bytes zeros(packet.size(), 0);
    if (GetParam().headerCopied) {
        ASSERT_GE(packet.size(), 8u);
        EXPECT_EQ(packet[0], 0x66);
        EXPECT_EQ(Bytes(packet.begin() + 8, packet.end()), Bytes(packet.size() - 8, 0));
    } else {
        EXPECT_EQ(packet, zeros);
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, PackCmdWrap,
                         ::testing::Values(WrapCase{65528, 0, false}, WrapCase{65530, 2, false},
                                           WrapCase{65536, 8, true}, WrapCase{65540, 12, true}),
                         [](const auto& info) { return "Body" + std::to_string(info.param.bodyLength); });

}  // namespace
