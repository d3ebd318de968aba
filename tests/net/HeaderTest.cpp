#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "net/BinaryRequestInfo.h"
#include "net/CMD.h"
#include "net/CmdBuffer.h"
#include "net/CmdHead.h"
#include "net/StructCommon.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

CmdHead MakeHead(std::uint8_t ver, std::uint8_t check, std::uint16_t size, std::uint16_t main, std::uint16_t sub) {
    CmdHead head;
    head.cmdInfo.cbMessageVer = ver;
    head.cmdInfo.cbCheckCode = check;
    head.cmdInfo.wPacketSize = size;
    head.cmdCommand.wMainCmdID = main;
    head.cmdCommand.wSubCmdID = sub;
    return head;
}

TEST(CmdHead, ToArrayLaysOutTheEightHeaderBytes) {
    CmdHead head = MakeHead(102, 0, 20, 255, 3);
    EXPECT_EQ(head.ToArray(), (Bytes{0x66, 0x00, 0x14, 0x00, 0xFF, 0x00, 0x03, 0x00}));
}

TEST(CmdHead, InitParsesBothBlocks) {
    const Bytes wire = {0x66, 0x07, 0x34, 0x12, 0x02, 0x01, 0xFF, 0xFF};
    CmdHead head;
    head.Init(wire);
    EXPECT_EQ(head.cmdInfo.cbMessageVer, 102);
    EXPECT_EQ(head.cmdInfo.cbCheckCode, 7);
    EXPECT_EQ(head.cmdInfo.wPacketSize, 0x1234);
    EXPECT_EQ(head.cmdCommand.wMainCmdID, 0x0102);
    EXPECT_EQ(head.cmdCommand.wSubCmdID, 0xFFFF);
}

TEST(CmdHead, ToStringOfAFreshHeadShowsZeros) {
    CmdHead head;
    EXPECT_EQ(head.ToString(),
              "[cmdInfo=cbMessageVer:0  cbCheckCode:0  wPacketSize:0  cmdCommand:wMainCmdID:0  wSubCmdID:0]");
    CmdHead set = MakeHead(102, 1, 8, 0, 1);
    EXPECT_EQ(set.ToString(),
              "[cmdInfo=cbMessageVer:102  cbCheckCode:1  wPacketSize:8  cmdCommand:wMainCmdID:0  wSubCmdID:1]");
}

TEST(CmdHead, SerialisedTwiceAppendsTheFieldsAgain) {
    CmdInfo info;
    info.cbMessageVer = 102;
    info.wPacketSize = 8;
    EXPECT_EQ(info.ToArray().size(), 4u);
    EXPECT_EQ(info.ToArray(), (Bytes{0x66, 0, 8, 0, 0x66, 0, 8, 0}));
    CmdHead head = MakeHead(102, 0, 8, 0, 1);
    head.ToArray();
    EXPECT_EQ(head.ToArray().size(), 16u);
}

TEST(CmdInfo, InitOnTooFewBytesForTheBytesIsAnOverflowError) {
    const Bytes one = {0x66};
    CmdInfo info;
    EXPECT_THROW(info.Init(one), std::overflow_error);
}

TEST(CmdBuffer, InitSplitsHeadAndBody) {
    const Bytes wire = {0x66, 0x00, 0x0A, 0x00, 0x07, 0x00, 0x02, 0x00, 0xAA, 0xBB};
    CmdBuffer buffer;
    buffer.Init(wire);
    EXPECT_EQ(buffer.head.cmdInfo.wPacketSize, 10);
    EXPECT_EQ(buffer.head.cmdCommand.wMainCmdID, 7);
    EXPECT_EQ(buffer.head.cmdCommand.wSubCmdID, 2);
    EXPECT_EQ(buffer.cbBuffer, (Bytes{0xAA, 0xBB}));
    EXPECT_EQ(buffer.ToString(), buffer.head.ToString());
}

TEST(CmdBuffer, ToArrayIsAlwaysTheFixedSize) {
    const Bytes wire = {0x66, 0x00, 0x0A, 0x00, 0x07, 0x00, 0x02, 0x00, 0xAA, 0xBB};
    CmdBuffer buffer;
    buffer.Init(wire);
    const Bytes out = buffer.ToArray();
    ASSERT_EQ(out.size(), static_cast<std::size_t>(CmdBuffer::Size));
    EXPECT_EQ(out.size(), 5062u);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 10), wire);
    EXPECT_EQ(Bytes(out.begin() + 10, out.end()), Bytes(5052, 0));
}

TEST(CmdBuffer, BodyLongerThanTheFieldIsCut) {
    CmdBuffer buffer;
    buffer.cbBuffer = Bytes(StructCommon::SOCKET_PACKAGE + 10, 0x5A);
    const Bytes out = buffer.ToArray();
    ASSERT_EQ(out.size(), 5062u);
    EXPECT_EQ(out.back(), 0x5A);
}

TEST(CmdBuffer, HeaderOnlyPacketHasAnEmptyBody) {
    const Bytes wire = {0x66, 0x00, 0x08, 0x00, 0x00, 0x00, 0x01, 0x00};
    CmdBuffer buffer;
    buffer.Init(wire);
    EXPECT_TRUE(buffer.cbBuffer.empty());
    EXPECT_EQ(buffer.head.cmdCommand.wSubCmdID, 1);
}

class CmdBufferShort : public ::testing::TestWithParam<std::size_t> {};

// Fewer than 8 bytes: the missing header bytes read as zero, then the negative body length fails.
TEST_P(CmdBufferShort, FailsOnTheNegativeBodyLength) {
    const Bytes full = {0x66, 0x01, 0x08, 0x00, 0x05, 0x00, 0x06};
    const Bytes wire(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(GetParam()));
    CmdBuffer buffer;
    EXPECT_THROW(buffer.Init(wire), std::length_error);
    EXPECT_EQ(buffer.head.cmdInfo.cbMessageVer, GetParam() >= 1 ? 0x66 : 0);
    EXPECT_EQ(buffer.head.cmdCommand.wSubCmdID, GetParam() >= 7 ? 6 : 0);
    EXPECT_TRUE(buffer.cbBuffer.empty());
}

INSTANTIATE_TEST_SUITE_P(Lengths, CmdBufferShort, ::testing::Values(0, 1, 3, 4, 7),
                         [](const auto& info) { return std::to_string(info.param) + "Bytes"; });

TEST(BinaryRequestInfo, ProbePacketBecomesTwentyFourBytes) {
    const Bytes wire = {0x66, 0x00, 0x08, 0x00, 0x00, 0x00, 0x01, 0x00, 0x99};  // one byte of the next packet
    const BinaryRequestInfo record = BinaryRequestInfo::FromPacket(wire);
    EXPECT_EQ(record.PacketSize, 8);
    Bytes expected(wire.begin(), wire.begin() + 8);
    expected.resize(24, 0);
    EXPECT_EQ(record.Body, expected);
    EXPECT_EQ(&record.Key(), &record.Body);
}

TEST(BinaryRequestInfo, RefusesSizesBelowTheBlockOrBeyondTheBytes) {
    EXPECT_THROW(BinaryRequestInfo::FromPacket(Bytes{0x66, 0x00, 0x03, 0x00}), std::length_error);
    EXPECT_THROW(BinaryRequestInfo::FromPacket(Bytes{0x66, 0x00}), std::length_error);
    EXPECT_THROW(BinaryRequestInfo::FromPacket(Bytes{0x66, 0x00, 0x09, 0x00, 0, 0, 0, 0}), std::length_error);
    const BinaryRequestInfo four = BinaryRequestInfo::FromPacket(Bytes{0x66, 0x00, 0x04, 0x00});
    EXPECT_EQ(four.Body.size(), 20u);
}

TEST(Constants, HaveTheProtocolValues) {
    EXPECT_EQ(CMD::MDM_KN_COMMAND, 0);
    EXPECT_EQ(CMD::SUB_KN_DETECT_SOCKET, 1);
    EXPECT_EQ(CMD::CMD_HEART_BEAT_REQ, 1);
    EXPECT_EQ(CMD::WEIXIN_LOGON_MAIN_CMD, 255);
    EXPECT_EQ(CMD::VER_SOCKET, 102);
    EXPECT_EQ(StructCommon::SOCKET_PACKAGE, 5054);
    EXPECT_EQ(StructCommon::SOCKET_BUFFER, 5120);
    EXPECT_EQ(StructCommon::SOCKET_VER, 65);
    EXPECT_EQ(CmdInfo::Size, 4);
    EXPECT_EQ(CmdCommand::Size, 4);
    EXPECT_EQ(CmdHead::Size, 8);
}

}  // namespace
