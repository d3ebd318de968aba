#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "script/ByteBuffer.h"

using Thistlecombe::ByteBuffer;

namespace {

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

struct WriteCase {
    const char* name;
    std::function<void(ByteBuffer&)> write;
    const char* hex;
};

class ByteBufferWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ByteBufferWrite, AppendsTheEncoding) {
    ByteBuffer buffer;
    GetParam().write(buffer);
    EXPECT_EQ(Hex(buffer.ToBytes()), GetParam().hex);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ByteBufferWrite,
    ::testing::Values(WriteCase{"Byte", [](ByteBuffer& b) { b.WriteByte(0xFE); }, "FE"},
                      WriteCase{"ShortIsLittleEndian", [](ByteBuffer& b) { b.WriteShort(-2); }, "FE FF"},
                      WriteCase{"IntIsLittleEndian", [](ByteBuffer& b) { b.WriteInt(1); }, "01 00 00 00"},
                      WriteCase{"Long", [](ByteBuffer& b) { b.WriteLong(0x0102030405060708); },
                                "08 07 06 05 04 03 02 01"},
                      WriteCase{"FloatIsBigEndian", [](ByteBuffer& b) { b.WriteFloat(1.0f); }, "3F 80 00 00"},
                      WriteCase{"DoubleIsBigEndian", [](ByteBuffer& b) { b.WriteDouble(1.0); }, "3F F0 00 00 00 00 00 00"},
                      WriteCase{"StringHasAnUnsignedCount", [](ByteBuffer& b) { b.WriteString("hé"); }, "03 00 68 C3 A9"},
                      WriteCase{"EmptyString", [](ByteBuffer& b) { b.WriteString(""); }, "00 00"},
                      WriteCase{"BytesHaveA32BitCount", [](ByteBuffer& b) { b.WriteBytes(std::string("\0\1", 2)); },
                                "02 00 00 00 00 01"},
                      WriteCase{"BufferIsWrittenAsBytes", [](ByteBuffer& b) { b.WriteBuffer(std::string("z")); },
                                "01 00 00 00 7A"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ByteBuffer, WhatIsWrittenReadsBackUnchanged) {
    ByteBuffer out;
    out.WriteByte(255);
    out.WriteShort(std::numeric_limits<std::int16_t>::min());
    out.WriteInt(-123456);
    out.WriteLong(std::numeric_limits<std::int64_t>::max());
    out.WriteFloat(-2.5f);
    out.WriteDouble(0.1);
    out.WriteString("文字");
    out.WriteBytes(std::string("\xFF\x00", 2));
    out.WriteBuffer(std::string("buf"));
    ByteBuffer in(out.ToBytes());
    EXPECT_EQ(in.ReadByte(), 255);
    EXPECT_EQ(in.ReadShort(), std::numeric_limits<std::int16_t>::min());
    EXPECT_EQ(in.ReadInt(), -123456);
    EXPECT_EQ(in.ReadLong(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(in.ReadFloat(), -2.5f);
    EXPECT_EQ(in.ReadDouble(), 0.1);
    EXPECT_EQ(in.ReadString(), "文字");
    EXPECT_EQ(in.ReadBytes(), std::string("\xFF\x00", 2));
    EXPECT_EQ(in.ReadBuffer(), "buf");
    EXPECT_THROW(in.ReadByte(), std::out_of_range);
}

TEST(ByteBuffer, ToBytesTwiceGivesTheSameBytesPlusTheNewOnes) {
    ByteBuffer b;
    b.WriteByte(1);
    EXPECT_EQ(Hex(b.ToBytes()), "01");
    b.WriteByte(2);
    EXPECT_EQ(Hex(b.ToBytes()), "01 02");
}

TEST(ByteBuffer, StringCountIsUnsigned) {
    std::string wire = "\xFF\xFF";
    wire += std::string(65535, 'x');
    ByteBuffer in(wire);
    EXPECT_EQ(in.ReadString().size(), 65535u);
}

// ReadString decodes UTF-8: whatever is not well-formed UTF-8 becomes U+FFFD, and the text after it
// is kept; ReadBytes and ReadBuffer give the bytes as they are.
TEST(ByteBuffer, ReadStringDecodesUtf8WithReplacementCharacters) {
    const std::string replacement = "\xEF\xBF\xBD";
    const struct {
        const char* what;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"well-formed", "\xE7\x89\x8C a \xF0\x9F\x82\xA1", "\xE7\x89\x8C a \xF0\x9F\x82\xA1"},
        {"stray continuation byte", "a\x80" "b", "a" + replacement + "b"},
        {"sequence cut short", "\xE7\x89" "z", replacement + "z"},
        {"overlong form", "\xC0\xAF", replacement + replacement},
        {"surrogate", "\xED\xA0\x80", replacement + replacement + replacement},
        {"past U+10FFFF", "\xF4\x90\x80\x80", replacement + replacement + replacement + replacement},
        {"not UTF-8 at all (GBK)", "\xC5\xC6", replacement + replacement},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string wire{static_cast<char>(c.bytes.size()), '\0'};
        ByteBuffer in(wire + c.bytes + wire + c.bytes);
        EXPECT_EQ(Hex(in.ReadString()), Hex(c.text));
        EXPECT_EQ(Hex(in.ReadString()), Hex(c.text));
        std::string counted{static_cast<char>(c.bytes.size()), '\0', '\0', '\0'};
        EXPECT_EQ(ByteBuffer(counted + c.bytes).ReadBytes(), c.bytes);
    }
    // The stream ending inside a sequence ends the text with one replacement.
    EXPECT_EQ(Hex(ByteBuffer(std::string("\x05\x00" "a\xE7\x89", 5)).ReadString()), Hex("a" + replacement));
}

struct ShortCase {
    const char* name;
    std::string wire;
    std::function<std::string(ByteBuffer&)> read;
    std::string expected;
};

class ByteBufferShortRead : public ::testing::TestWithParam<ShortCase> {};

// The counted reads return what is there when the bytes run out before the count.
TEST_P(ByteBufferShortRead, ReturnsFewerBytesThanAnnounced) {
    ByteBuffer in(GetParam().wire);
    EXPECT_EQ(GetParam().read(in), GetParam().expected);
    EXPECT_THROW(in.ReadByte(), std::out_of_range);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, ByteBufferShortRead,
    ::testing::Values(ShortCase{"String", std::string("\x05\x00" "ab", 4), [](ByteBuffer& b) { return b.ReadString(); }, "ab"},
                      ShortCase{"Bytes", std::string("\x09\x00\x00\x00" "abc", 7), [](ByteBuffer& b) { return b.ReadBytes(); },
                                "abc"},
                      ShortCase{"BufferHugeCount", std::string("\xFF\xFF\xFF\x7F" "q", 5),
                                [](ByteBuffer& b) { return b.ReadBuffer(); }, "q"}),
    [](const auto& info) { return std::string(info.param.name); });

struct EndCase {
    const char* name;
    std::string wire;
    std::function<void(ByteBuffer&)> read;
};

class ByteBufferPastTheEnd : public ::testing::TestWithParam<EndCase> {};

// A fixed-width read (a count included) with too few bytes left fails and consumes nothing.
TEST_P(ByteBufferPastTheEnd, FailsAndConsumesNothing) {
    ByteBuffer in(GetParam().wire);
    EXPECT_THROW(GetParam().read(in), std::out_of_range);
    for (char c : GetParam().wire) EXPECT_EQ(in.ReadByte(), static_cast<unsigned char>(c));
}

INSTANTIATE_TEST_SUITE_P(
    Reads, ByteBufferPastTheEnd,
    ::testing::Values(EndCase{"ByteOfNothing", "", [](ByteBuffer& b) { b.ReadByte(); }},
                      EndCase{"Short", "\x01", [](ByteBuffer& b) { b.ReadShort(); }},
                      EndCase{"Int", "\x01\x02\x03", [](ByteBuffer& b) { b.ReadInt(); }},
                      EndCase{"Long", "1234567", [](ByteBuffer& b) { b.ReadLong(); }},
                      EndCase{"Float", "\x01\x02", [](ByteBuffer& b) { b.ReadFloat(); }},
                      EndCase{"Double", "1234", [](ByteBuffer& b) { b.ReadDouble(); }},
                      EndCase{"StringCount", "\x01", [](ByteBuffer& b) { b.ReadString(); }},
                      EndCase{"BytesCount", "\x01\x00", [](ByteBuffer& b) { b.ReadBytes(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ByteBuffer, NegativeByteCountIsAnErrorAndConsumesNothing) {
    ByteBuffer in(std::string("\xFF\xFF\xFF\xFF" "abc", 7));
    EXPECT_THROW(in.ReadBytes(), std::invalid_argument);
    EXPECT_THROW(in.ReadBuffer(), std::invalid_argument);
    EXPECT_EQ(in.ReadInt(), -1);
}

TEST(ByteBuffer, OverlongStringIsRefusedAndNothingWritten) {
    ByteBuffer b;
    b.WriteByte(7);
    EXPECT_THROW(b.WriteString(std::string(65536, 'x')), std::length_error);
    EXPECT_EQ(Hex(b.ToBytes()), "07");
    b.WriteString(std::string(65535, 'y'));
    EXPECT_EQ(b.ToBytes().size(), 1u + 2u + 65535u);
}

TEST(ByteBuffer, AbsentBytesAreANullReference) {
    ByteBuffer b;
    EXPECT_THROW(b.WriteBytes(std::nullopt), std::logic_error);
    EXPECT_THROW(b.WriteBuffer(std::nullopt), std::logic_error);
    EXPECT_EQ(b.ToBytes(), "");
}

TEST(ByteBuffer, AbsentDataMakesAWriter) {
    ByteBuffer b(std::nullopt);
    b.WriteInt(1);
    EXPECT_EQ(Hex(b.ToBytes()), "01 00 00 00");
}

TEST(ByteBuffer, MissingHalfIsANullReference) {
    ByteBuffer writer;
    EXPECT_THROW(writer.ReadByte(), std::logic_error);
    EXPECT_THROW(writer.ReadString(), std::logic_error);
    ByteBuffer reader(std::string("\x01\x02\x03\x04"));
    EXPECT_THROW(reader.WriteByte(1), std::logic_error);
    EXPECT_THROW(reader.WriteString("a"), std::logic_error);
    EXPECT_THROW(reader.ToBytes(), std::logic_error);
    EXPECT_THROW(reader.Flush(), std::logic_error);
    EXPECT_EQ(reader.ReadInt(), 0x04030201);
}

TEST(ByteBuffer, ClosedBufferIsUnusable) {
    ByteBuffer b;
    b.WriteByte(1);
    b.Close();
    EXPECT_THROW(b.WriteByte(2), std::logic_error);
    EXPECT_THROW(b.ToBytes(), std::logic_error);
    EXPECT_THROW(b.ReadByte(), std::logic_error);
    EXPECT_NO_THROW(b.Close());
}

}  // namespace
