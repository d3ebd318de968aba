#include "tools/devserver/VoiceAuthorisation.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <charconv>
#include <vector>

namespace devserver {

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator) parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

}  // namespace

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
    const auto parts = Split(buffer, '|');
    if (parts.size() != 6 || parts[0] != "PTT1") return Refusal{401, "the authorisation is malformed"};
    const auto app = Number(parts[1]);
    const auto expiry = Number(parts[4]);
    if (!app || !expiry || parts[5].size() != 64) return Refusal{401, "the authorisation is malformed"};
    const auto key = *app <= 0x7FFFFFFF ? keys.find(static_cast<std::int32_t>(*app)) : keys.end();
    if (key == keys.end()) return Refusal{403, "unknown app " + parts[1]};
    const std::string signedPart = buffer.substr(0, buffer.rfind('|'));
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!HMAC(EVP_sha256(), key->second.data(), static_cast<int>(key->second.size()),
              reinterpret_cast<const unsigned char*>(signedPart.data()), signedPart.size(), mac, &size) ||
        size != 32)
        return Refusal{403, "the signature does not match"};
    static const char digits[] = "0123456789abcdef";
    std::string expected;
    for (unsigned int i = 0; i < size; ++i) {
        expected += digits[mac[i] >> 4];
        expected += digits[mac[i] & 0xF];
    }
    if (CRYPTO_memcmp(expected.data(), parts[5].data(), 64) != 0) return Refusal{403, "the signature does not match"};
    if (*expiry < now) return Refusal{403, "the authorisation has expired"};
    if (*app != appId) return Refusal{403, "the authorisation is for another app"};
    return std::nullopt;
}

}  // namespace devserver
