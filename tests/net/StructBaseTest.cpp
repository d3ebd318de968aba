#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "CodecProbe.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// "中文" in GBK.
const Bytes kZhongWen = {0xD6, 0xD0, 0xCE, 0xC4};

struct WriterCase {
    const char* name;
    std::function<void(CodecProbe&)> write;
    Bytes expected;
};

const std::vector<WriterCase>& WriterCases() {
    static const std::vector<WriterCase> cases = {
        {"Byte", [](CodecProbe& s) { s.WriteByte(0xAB); }, {0xAB}},
        {"Word", [](CodecProbe& s) { s.WriteWord(0x1234); }, {0x34, 0x12}},
        {"WCHAR", [](CodecProbe& s) { s.WriteWCHAR(0xBEEF); }, {0xEF, 0xBE}},
        {"TCHAR_A", [](CodecProbe& s) { s.WriteTCHAR(u'A'); }, {0x41, 0x00}},
        {"TCHAR_Zhong", [](CodecProbe& s) { s.WriteTCHAR(u'中'); }, {0x2D, 0x4E}},
        {"DWord", [](CodecProbe& s) { s.WriteDWord(0x01020304); }, {0x04, 0x03, 0x02, 0x01}},
        {"UInt", [](CodecProbe& s) { s.WriteUInt(0xFFFFFFFE); }, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"COLORREF", [](CodecProbe& s) { s.WriteCOLORREF(0x00FF8040); }, {0x40, 0x80, 0xFF, 0x00}},
        {"LongMinusTwoIs32Bits", [](CodecProbe& s) { s.WriteLong(-2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"INT", [](CodecProbe& s) { s.WriteINT(std::numeric_limits<std::int32_t>::min()); }, {0x00, 0x00, 0x00, 0x80}},
        {"ScoreOne", [](CodecProbe& s) { s.WriteScore(1); }, {0x01, 0, 0, 0, 0, 0, 0, 0}},
        {"ScoreFiveBillion", [](CodecProbe& s) { s.WriteScore(5000000000); }, {0x00, 0xF2, 0x05, 0x2A, 0x01, 0, 0, 0}},
        {"LongLong", [](CodecProbe& s) { s.WriteLongLong(-1); }, Bytes(8, 0xFF)},
        {"INT64", [](CodecProbe& s) { s.WriteINT64(0x0102030405060708); }, {8, 7, 6, 5, 4, 3, 2, 1}},
        {"FloatLittleEndian", [](CodecProbe& s) { s.WriteFloat(1.0f); }, {0x00, 0x00, 0x80, 0x3F}},
        {"DoubleLittleEndian", [](CodecProbe& s) { s.WriteDouble(1.0); }, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"BooleanTrue", [](CodecProbe& s) { s.WriteBoolean(true); }, {0x01}},
        {"BooleanFalse", [](CodecProbe& s) { s.WriteBoolean(false); }, {0x00}},
        {"BytesShorterAreZeroFilled", [](CodecProbe& s) { s.WriteBytes(Bytes{1, 2, 3}, 5); }, {1, 2, 3, 0, 0}},
        {"BytesLongerAreCut", [](CodecProbe& s) { s.WriteBytes(Bytes{1, 2, 3, 4, 5, 6, 7}, 5); }, {1, 2, 3, 4, 5}},
        {"BytesOfSizeZero", [](CodecProbe& s) { s.WriteBytes(Bytes{1, 2}, 0); }, {}},
        {"StringAbsentIsZeros", [](CodecProbe& s) { s.WriteString(std::nullopt, 4); }, {0, 0, 0, 0}},
        {"StringEmptyIsZeros", [](CodecProbe& s) { s.WriteString("", 4); }, {0, 0, 0, 0}},
        {"StringAsciiZeroFilled", [](CodecProbe& s) { s.WriteString("ab", 4); }, {'a', 'b', 0, 0}},
        {"StringChineseInGbk", [](CodecProbe& s) { s.WriteString("中文", 6); }, {0xD6, 0xD0, 0xCE, 0xC4, 0, 0}},
        {"StringCutInsideTwoByteCharacter", [](CodecProbe& s) { s.WriteString("中文", 3); }, {0xD6, 0xD0, 0xCE}},
        {"StringFillingTheFieldHasNoTerminator", [](CodecProbe& s) { s.WriteString("中文", 4); }, kZhongWen},
        {"StringUnmappableCharacterIsQuestionMark", [](CodecProbe& s) { s.WriteString("a😀b", 4); }, {'a', '?', 'b', 0}},
        {"StringInvalidUtf8ByteIsQuestionMark", [](CodecProbe& s) { s.WriteString("a\xFF" "b", 3); }, {'a', '?', 'b'}},
        {"StringEuroSignIsCodePage936", [](CodecProbe& s) { s.WriteString("€", 2); }, {0x80, 0x00}},
    };
    return cases;
}

class StructBaseWriter : public ::testing::TestWithParam<WriterCase> {};

TEST_P(StructBaseWriter, AppendsItsWireBytes) {
    CodecProbe s;
    GetParam().write(s);
    EXPECT_EQ(s.ToArray(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Layouts, StructBaseWriter, ::testing::ValuesIn(WriterCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Every fixed-width reader gives back what its writer wrote.
TEST(StructBase, ReadersReturnWhatTheWritersWrote) {
    CodecProbe out;
    out.WriteByte(200);
    out.WriteWord(0xFFFE);
    out.WriteWCHAR(7);
    out.WriteTCHAR(u'A');
    out.WriteDWord(0xDEADBEEF);
    out.WriteUInt(3);
    out.WriteCOLORREF(0x00112233);
    out.WriteLong(-2);
    out.WriteINT(-100000);
    out.WriteScore(5000000000);
    out.WriteLongLong(std::numeric_limits<std::int64_t>::min());
    out.WriteINT64(-5);
    out.WriteFloat(-1.5f);
    out.WriteDouble(3.141592653589793);
    out.WriteBoolean(true);
    out.WriteBytes(Bytes{9, 8}, 3);
    out.WriteString("中文", 8);
    const Bytes wire = out.ToArray();

    CodecProbe in;
    in.Init(wire);
    EXPECT_EQ(in.ReadByte(), 200);
    EXPECT_EQ(in.ReadWord(), 0xFFFE);
    EXPECT_EQ(in.ReadWCHAR(), 7);
    EXPECT_EQ(in.ReadTCHAR(), u'A');
    EXPECT_EQ(in.ReadDWord(), 0xDEADBEEFu);
    EXPECT_EQ(in.ReadUInt(), 3u);
    EXPECT_EQ(in.ReadCOLORREF(), 0x00112233u);
    EXPECT_EQ(in.ReadLong(), -2);
    EXPECT_EQ(in.ReadINT(), -100000);
    EXPECT_EQ(in.ReadScore(), 5000000000);
    EXPECT_EQ(in.ReadLongLong(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(in.ReadINT64(), -5);
    EXPECT_EQ(in.ReadFloat(), -1.5f);
    EXPECT_EQ(in.ReadDouble(), 3.141592653589793);
    EXPECT_TRUE(in.ReadBoolean());
    EXPECT_EQ(in.ReadBytes(3), (Bytes{9, 8, 0}));
    EXPECT_EQ(in.ReadString(8), std::string("中文\0\0\0\0", 10));
}

TEST(StructBase, BooleanReadsAnyNonZeroByteAsTrue) {
    const Bytes wire = {0x02, 0x00, 0xFF};
    CodecProbe in;
    in.Init(wire);
    EXPECT_TRUE(in.ReadBoolean());
    EXPECT_FALSE(in.ReadBoolean());
    EXPECT_TRUE(in.ReadBoolean());
}

struct StringReadCase {
    const char* name;
    Bytes wire;
    std::int32_t size;
    std::string expected;
};

class StructBaseReadString : public ::testing::TestWithParam<StringReadCase> {};

TEST_P(StructBaseReadString, DecodesEveryByteOfTheField) {
    CodecProbe in;
    in.Init(GetParam().wire);
    EXPECT_EQ(in.ReadString(GetParam().size), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Gbk, StructBaseReadString,
    ::testing::Values(
        StringReadCase{"ZeroFillBecomesNulCharacters", {0xD6, 0xD0, 0xCE, 0xC4, 0, 0, 0, 0}, 8,
                       std::string("中文\0\0\0\0", 10)},
        StringReadCase{"LeadByteCutOffAtTheEndIsQuestionMark", {0xD6, 0xD0, 0xCE}, 3, "中?"},
        StringReadCase{"LeadByteBeforeZeroIsQuestionMarkThenNul", {0xD6, 0x00}, 2, std::string("?\0", 2)},
        StringReadCase{"InvalidByteIsQuestionMark", {0xFF, 'A'}, 2, "?A"},
        StringReadCase{"PastTheEndReadsAsNul", {'h', 'i'}, 4, std::string("hi\0\0", 4)},
        StringReadCase{"SizeZeroIsEmpty", {'x'}, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StructBase, FixedWidthReadersPastTheEndReadZero) {
    const Bytes wire = {0x34};
    CodecProbe in;
    in.Init(wire);
    EXPECT_EQ(in.ReadWord(), 0x0034);  // the byte there is the low byte
    EXPECT_EQ(in.ReadDWord(), 0u);
    EXPECT_EQ(in.ReadScore(), 0);
    EXPECT_EQ(in.ReadDouble(), 0.0);
    EXPECT_FALSE(in.ReadBoolean());
    EXPECT_EQ(in.ReadBytes(2), (Bytes{0, 0}));
    EXPECT_EQ(in.ReadLongs(2), (std::vector<std::int32_t>{0, 0}));
}

TEST(StructBase, ReadBytePastTheEndIsAnOverflowError) {
    const Bytes wire = {0x01};
    CodecProbe in;
    in.Init(wire);
    EXPECT_EQ(in.ReadByte(), 1);
    EXPECT_THROW(in.ReadByte(), std::overflow_error);
}

TEST(StructBase, ArrayReadersDecodeEachElementFromItsOffset) {
    CodecProbe out;
    out.WriteLong(-1);
    out.WriteLong(2);
    out.WriteINT(3);
    out.WriteDWord(0xFFFFFFFF);
    out.WriteWord(5);
    out.WriteWord(6);
    out.WriteLongLong(-7);
    out.WriteByte(0);
    out.WriteByte(9);
    const Bytes wire = out.ToArray();
    CodecProbe in;
    in.Init(wire);
    EXPECT_EQ(in.ReadLongs(2), (std::vector<std::int32_t>{-1, 2}));
    EXPECT_EQ(in.ReadINTs(1), (std::vector<std::int32_t>{3}));
    EXPECT_EQ(in.ReadDwords(1), (std::vector<std::uint32_t>{0xFFFFFFFF}));
    EXPECT_EQ(in.ReadWords(2), (std::vector<std::uint16_t>{5, 6}));
    EXPECT_EQ(in.ReadLongLongs(1), (std::vector<std::int64_t>{-7}));
    EXPECT_EQ(in.ReadBooleans(2), (std::vector<bool>{false, true}));
}

TEST(StructBase, EmptyArrayReadConsumesNothing) {
    const Bytes wire = {0x2A, 0, 0, 0};
    CodecProbe in;
    in.Init(wire);
    EXPECT_TRUE(in.ReadLongs(0).empty());
    EXPECT_EQ(in.ReadLong(), 42);
}

TEST(StructBase, NegativeFieldSizeIsAnArgumentError) {
    const Bytes wire = {1, 2, 3};
    CodecProbe s;
    s.Init(wire);
    EXPECT_THROW(s.WriteBytes(wire, -1), std::invalid_argument);
    EXPECT_THROW(s.WriteString("a", -1), std::invalid_argument);
    EXPECT_THROW(s.ReadBytes(-1), std::invalid_argument);
    EXPECT_THROW(s.ReadString(-1), std::invalid_argument);
    EXPECT_THROW(s.ReadWords(-1), std::invalid_argument);
    EXPECT_TRUE(s.ToArray().empty());
    EXPECT_EQ(s.ReadByte(), 1);  // nothing was consumed
}

TEST(StructBase, ArrayTooLargeForOneReadIsALengthError) {
    const Bytes wire = {1};
    CodecProbe s;
    s.Init(wire);
    EXPECT_THROW(s.ReadLongLongs(std::numeric_limits<std::int32_t>::max()), std::length_error);
    EXPECT_EQ(s.ReadByte(), 1);
}

TEST(StructBase, ReadingBeforeInitIsAnError) {
    CodecProbe s;
    EXPECT_THROW(s.ReadWord(), std::logic_error);
    EXPECT_THROW(s.ReadBytes(1), std::logic_error);
}

TEST(StructBase, OutputOnlyGrowsAndInitLeavesItAlone) {
    CodecProbe s;
    s.WriteWord(1);
    EXPECT_EQ(s.ToArray(), (Bytes{1, 0}));
    const Bytes wire = {9, 9};
    s.Init(wire);
    s.WriteWord(2);
    EXPECT_EQ(s.ToArray(), (Bytes{1, 0, 2, 0}));
    EXPECT_EQ(s.ReadWord(), 0x0909);
}

TEST(StructBase, InitAgainRestartsReadingAtByteZero) {
    const Bytes first = {1, 0};
    const Bytes second = {2, 0};
    CodecProbe s;
    s.Init(first);
    EXPECT_EQ(s.ReadWord(), 1);
    s.Init(second);
    EXPECT_EQ(s.ReadWord(), 2);
}

}  // namespace
