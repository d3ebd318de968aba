#include "tools/devserver/VoiceAuthorisation.h"

#include <charconv>

#include "sdk/voice/AuthBuffer.h"

namespace devserver {

std::optional<std::int64_t> VoiceAuthorisation::Number(const std::string& text) {
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::optional<VoiceAuthorisation::Refusal> VoiceAuthorisation::Check(const std::string& header, std::int64_t appId,
                                                                     const std::map<std::int32_t, std::string>& keys,
                                                                     std::int64_t now) {
    if (header.rfind("PTT ", 0) != 0) return Refusal{401, "no PTT authorisation"};
    const std::string buffer = header.substr(4);
    const std::optional<voice::AuthFields> fields = voice::AuthBuffer::Read(buffer);
    if (!fields) return Refusal{401, "the authorisation is malformed"};
    const auto key = keys.find(fields->appId);
    if (key == keys.end()) return Refusal{403, "unknown app " + std::to_string(fields->appId)};
    if (!voice::AuthBuffer::SignedWith(buffer, key->second)) return Refusal{403, "the signature does not match"};
    if (fields->expiry < now) return Refusal{403, "the authorisation has expired"};
    if (fields->appId != appId) return Refusal{403, "the authorisation is for another app"};
    return std::nullopt;
}

}  // namespace devserver
