#pragma once
// Large amounts as the game's screens show them: with the Chinese units 万 and 亿, or with digit
// group separators.

#include <cstdint>
#include <string>

class NumberUtility {
public:
    NumberUtility() = delete;

    static constexpr std::int64_t ONE_THOUSAND = 1000;
    static constexpr std::int64_t TEN_THOUSAND = 10000;
    static constexpr std::int64_t ONE_MILLION = 1000000;
    static constexpr std::int64_t HUNDRED_MILLION = 100000000;

    // 9999, "1.2万" (one truncated decimal), "1.05亿" (two truncated decimals); "-" for negatives.
    static std::string LargeNumberToString(std::int64_t num);
    // Digits in groups of `cutLen` from the right joined by ",", "-" for negatives. Throws
    // std::invalid_argument for a `cutLen` below 1.
    static std::string LargeNumberToCommaString(std::int64_t num, std::int32_t cutLen);
};
