#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/AsciiText.h"

TEST(AsciiText, TrimCutsEveryAsciiBlankAndNothingElse) {
    struct Case {
        std::string_view text, trimmed;
    };
    for (const Case& c : {Case{"", ""}, Case{" \t\r\n\f\v", ""}, Case{"\v a b \f", "a b"}, Case{"x", "x"},
                          Case{"\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0"}, Case{std::string_view("\0a", 2), std::string_view("\0a", 2)}})
        EXPECT_EQ(engine::TrimAscii(c.text), c.trimmed) << '"' << c.text << '"';
}

TEST(AsciiText, TwoDigitsPadsToTwoAndKeepsLongerNumbers) {
    EXPECT_EQ(engine::TwoDigits(0), "00");
    EXPECT_EQ(engine::TwoDigits(7), "07");
    EXPECT_EQ(engine::TwoDigits(59), "59");
    EXPECT_EQ(engine::TwoDigits(123), "123");
    EXPECT_EQ(engine::TwoDigits(-5), "-5");
}
