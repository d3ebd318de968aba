#include "tools/devserver/Fault.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

namespace devserver {

namespace {

std::uint64_t Number(std::string_view part, std::string_view value) {
    std::uint64_t number = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (value.empty() || error != std::errc() || end != value.data() + value.size())
        throw std::invalid_argument("bad fault '" + std::string(part) + "': '" + std::string(value) + "' is not a number");
    return number;
}

}  // namespace

Fault Fault::Status(int code) {
    Fault f;
    f.status = code;
    return f;
}

Fault Fault::StallAfter(std::uint64_t bytes) {
    Fault f;
    f.stallAfter = bytes;
    return f;
}

Fault Fault::CutAfter(std::uint64_t bytes) {
    Fault f;
    f.cutAfter = bytes;
    return f;
}

Fault Fault::SlowRate(std::uint64_t bytesPerSecond) {
    Fault f;
    f.bytesPerSecond = bytesPerSecond;
    return f;
}

Fault Fault::AlterAt(std::uint64_t offset) {
    Fault f;
    f.alterAt = offset;
    return f;
}

Fault Fault::Parse(const std::string& text) {
    Fault fault;
    std::string_view rest(text);
    if (rest.empty()) throw std::invalid_argument("bad fault: it is empty");
    while (true) {
        const auto comma = rest.find(',');
        const std::string_view part = rest.substr(0, comma);
        const auto colon = part.find(':');
        const std::string_view name = part.substr(0, colon);
        const bool hasValue = colon != std::string_view::npos;
        const std::string_view value = hasValue ? part.substr(colon + 1) : std::string_view();
        if (name == "status") {
            const auto code = Number(part, value);
            if (code < 100 || code > 599) throw std::invalid_argument("bad fault '" + std::string(part) + "': not an HTTP status");
            fault.status = static_cast<int>(code);
        } else if (name == "stall") {
            fault.stallAfter = hasValue ? Number(part, value) : 0;
        } else if (name == "cut") {
            fault.cutAfter = Number(part, value);
        } else if (name == "rate") {
            fault.bytesPerSecond = Number(part, value);
            if (fault.bytesPerSecond == 0) throw std::invalid_argument("bad fault '" + std::string(part) + "': a rate above 0");
        } else if (name == "alter") {
            fault.alterAt = Number(part, value);
        } else {
            throw std::invalid_argument("bad fault '" + std::string(part) +
                                        "': expected status:<code>, stall[:<bytes>], cut:<bytes>, rate:<bytes/s> or alter:<offset>");
        }
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return fault;
}

}  // namespace devserver
