#include <gtest/gtest.h>

#include <string>

#include "engine/core/Utf8Decoder.h"

namespace {

constexpr char32_t R = engine::Utf8Decoder::kReplacement;

struct Case {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

TEST(Utf8Decoder, DamagedBytesBecomeOneReplacementEachAndTheRestSurvives) {
    const Case cases[] = {
        {"ascii", "abc", U"abc"},
        {"cjk", "版本", U"版本"},
        {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"stray continuation", "a\x80z", {U'a', R, U'z'}},
        {"cut at the end", "a\xC3", {U'a', R}},
        {"cut before ascii", "\xE7\x89z", {R, U'z'}},
        {"overlong two bytes", "\xC0\xAF", {R, R}},
        {"overlong three bytes", "\xE0\x80\xAF", {R, R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"invalid lead", "\xFF\xFE", {R, R}},
        {"lead then lead", "\xE7\xE7\x89\x88", {R, U'版'}},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::Utf8Decoder::Decode(c.bytes), c.expected) << c.name;
}

TEST(Utf8Decoder, NextAlwaysMovesForward) {
    const std::string bytes = "\xF0\x9F\x98";  // a four-byte sequence cut short
    std::size_t pos = 0;
    EXPECT_EQ(engine::Utf8Decoder::Next(bytes, pos), R);
    EXPECT_EQ(pos, 3u);
}

}  // namespace
