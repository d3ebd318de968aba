#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "util/NumberUtility.h"

namespace {

constexpr std::int64_t INT64_LOWEST = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t INT64_HIGHEST = std::numeric_limits<std::int64_t>::max();

TEST(NumberUtility, LargeNumberToStringUsesWanAndYi) {
    const struct {
        std::int64_t num;
        const char* text;
    } cases[] = {
        {0, "0"},
        {9999, "9999"},
        {10000, "1.0万"},
        {10999, "1.0万"},
        {123456, "12.3万"},
        {99999999, "9999.9万"},
        {100000000, "1.00亿"},
        {105000000, "1.05亿"},
        {109999999, "1.09亿"},
        {123456789, "1.23亿"},
        {1234567890123, "12345.67亿"},
        {-9999, "-9999"},
        {-123456, "-12.3万"},
        {-105000000, "-1.05亿"},
        {INT64_HIGHEST, "92233720368.54亿"},
        {INT64_LOWEST, "-92233720368.54亿"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberUtility::LargeNumberToString(c.num), c.text) << c.num;
}

TEST(NumberUtility, LargeNumberToCommaStringGroupsFromTheRight) {
    const struct {
        std::int64_t num;
        std::int32_t cutLen;
        const char* text;
    } cases[] = {
        {1234567, 3, "1,234,567"},
        {123456, 3, "123,456"},
        {-123456, 3, "-123,456"},
        {1234567, 4, "123,4567"},
        {0, 3, "0"},
        {12, 3, "12"},
        {-1, 3, "-1"},
        {12345, 1, "1,2,3,4,5"},
        {12345, 1000, "12345"},
        {INT64_LOWEST, 3, "-9,223,372,036,854,775,808"},
        {INT64_HIGHEST, 4, "922,3372,0368,5477,5807"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberUtility::LargeNumberToCommaString(c.num, c.cutLen), c.text)
            << c.num << " by " << c.cutLen;
    }
}

TEST(NumberUtility, CommaGroupsShorterThanOneDigitAreRejected) {
    for (const std::int32_t cutLen : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
        EXPECT_THROW(NumberUtility::LargeNumberToCommaString(123, cutLen), std::invalid_argument) << cutLen;
    }
}

}  // namespace
