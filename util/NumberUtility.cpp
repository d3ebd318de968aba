#include "util/NumberUtility.h"

#include <stdexcept>

namespace {

// The magnitude of any signed 64-bit number, the most negative one included.
std::uint64_t Magnitude(std::int64_t num) {
    return num < 0 ? ~static_cast<std::uint64_t>(num) + 1 : static_cast<std::uint64_t>(num);
}

}  // namespace

std::string NumberUtility::LargeNumberToString(std::int64_t num) {
    const std::uint64_t n = Magnitude(num);
    const auto tenThousand = static_cast<std::uint64_t>(TEN_THOUSAND);
    const auto hundredMillion = static_cast<std::uint64_t>(HUNDRED_MILLION);
    std::string text;
    if (n < tenThousand) {
        text = std::to_string(n);
    } else if (n < hundredMillion) {
        text = std::to_string(n / tenThousand) + "." + std::to_string(n % tenThousand / 1000) + "万";
    } else {
        const std::uint64_t fraction = n % hundredMillion / static_cast<std::uint64_t>(ONE_MILLION);
        text = std::to_string(n / hundredMillion) + "." + (fraction < 10 ? "0" : "") +
               std::to_string(fraction) + "亿";
    }
    return num < 0 ? "-" + text : text;
}

std::string NumberUtility::LargeNumberToCommaString(std::int64_t num, std::int32_t cutLen) {
    if (cutLen < 1) {
        throw std::invalid_argument("LargeNumberToCommaString: group length must be at least 1, got " +
                                    std::to_string(cutLen));
    }
    const std::string digits = std::to_string(Magnitude(num));
    const auto group = static_cast<std::size_t>(cutLen);
    std::string text = num < 0 ? "-" : "";
    const std::size_t head = digits.size() % group == 0 ? group : digits.size() % group;
    text += digits.substr(0, head);
    for (std::size_t i = head; i < digits.size(); i += group) text += "," + digits.substr(i, group);
    return text;
}
