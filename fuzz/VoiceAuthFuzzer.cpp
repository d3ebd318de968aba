// Feeds bytes to both readers of the voice authorisation buffer: the voice store's check of the
// request header (tools/devserver/VoiceAuthorisation.h) and the client's AuthBuffer::Read. The first
// byte picks what the rest is:
//
//   even: a header as a client might send it. The store must refuse it with 401 or 403 (a forged
//         signature never holds), and whatever the client reads from it must be of the shape it states,
//         its signature included.
//   odd:  "<app id>|<room id>|<open id>|<expiry>" to sign. A buffer Generate makes must be read back
//         field for field by the client and accepted by the store until it expires, for its app only.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sdk/voice/AuthBuffer.h"
#include "tools/devserver/VoiceAuthorisation.h"

namespace {

const std::map<std::int32_t, std::string> kKeys = {{1, "key of app one"}, {1400000001, "k"}, {2147483647, "max"}};
constexpr std::int64_t kNow = 1700000000;

bool RoomIdShape(const std::string& text) {
    if (text.empty() || text.size() > 64) return false;
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-'))
            return false;
    return true;
}

bool DigitsShape(const std::string& text, std::size_t most) {
    return !text.empty() && text.size() <= most && text.find_first_not_of("0123456789") == std::string::npos;
}

void Header(const std::string& text) {
    for (std::int64_t app : {std::int64_t{1}, std::int64_t{1400000001}, std::int64_t{2147483647}}) {
        const auto refusal = devserver::VoiceAuthorisation::Check(text, app, kKeys, kNow);
        if (!refusal || (refusal->status != 401 && refusal->status != 403) || refusal->reason.empty()) __builtin_trap();
    }
    const std::string buffer = text.rfind("PTT ", 0) == 0 ? text.substr(4) : text;
    if (const auto fields = voice::AuthBuffer::Read(buffer)) {
        if (fields->appId <= 0 || !RoomIdShape(fields->roomId) || !DigitsShape(fields->openId, 20) || fields->expiry < 0)
            __builtin_trap();
        // The client sends an accepted buffer as a request header line, so the signature it holds
        // must be the hexadecimal digits the store compares and nothing else (no line break).
        if (buffer.size() < 64 || buffer.find_first_not_of("0123456789abcdef", buffer.size() - 64) != std::string::npos)
            __builtin_trap();
    }
}

void Signed(const std::string& text) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == '|') parts.emplace_back();
        else parts.back() += c;
    }
    if (parts.size() != 4) return;
    long long app = 0, expiry = 0;
    if (std::from_chars(parts[0].data(), parts[0].data() + parts[0].size(), app).ec != std::errc() ||
        std::from_chars(parts[3].data(), parts[3].data() + parts[3].size(), expiry).ec != std::errc())
        return;
    if (app < INT32_MIN || app > INT32_MAX) return;
    const auto appId = static_cast<std::int32_t>(app);
    const auto key = kKeys.find(appId);
    const std::string buffer =
        voice::AuthBuffer::Generate(appId, parts[1], parts[2], key == kKeys.end() ? "another key" : key->second, expiry);
    if (buffer.empty()) return;
    const auto fields = voice::AuthBuffer::Read(buffer);
    if (!fields || fields->appId != appId || fields->roomId != parts[1] || fields->openId != parts[2] ||
        fields->expiry != expiry)
        __builtin_trap();
    const std::string header = "PTT " + buffer;
    const auto refusal = devserver::VoiceAuthorisation::Check(header, appId, kKeys, kNow);
    if (key == kKeys.end()) {
        if (!refusal || refusal->status != 403) __builtin_trap();
        return;
    }
    if (refusal.has_value() != (expiry < kNow)) __builtin_trap();
    const auto other = devserver::VoiceAuthorisation::Check(header, std::int64_t{appId} + 1, kKeys, kNow);
    if (!other || other->status != 403) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((data[0] & 1) == 0) Header(text);
    else Signed(text);
    return 0;
}
