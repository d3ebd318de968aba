#include "sdk/voice/AuthBuffer.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <charconv>
#include <string_view>
#include <vector>

#include "engine/core/AsciiText.h"

namespace voice {

namespace {

bool Digits(const std::string& text, std::size_t most) {
    if (text.empty() || text.size() > most) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool RoomId(const std::string& text) {
    if (text.empty() || text.size() > 64) return false;
    for (char c : text) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == '|') parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

}  // namespace

std::string AuthBuffer::Generate(std::int32_t appId, const std::string& roomId, const std::string& openId,
                                 const std::string& key, std::int64_t expiry) {
    if (appId <= 0 || !RoomId(roomId) || !Digits(openId, 20) || key.empty() || expiry <= 0 ||
        expiry > kMaxExpiry)
        return {};
    const std::string payload =
        "PTT1|" + std::to_string(appId) + "|" + roomId + "|" + openId + "|" + std::to_string(expiry);
    const std::string signature = Signature(payload, key);
    if (signature.empty()) return {};
    return payload + "|" + signature;
}

std::string AuthBuffer::Signature(const std::string& payload, const std::string& key) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(payload.data()), payload.size(), mac, &size))
        return {};
    std::string hex = engine::LowerHex(mac, size);
    OPENSSL_cleanse(mac, sizeof mac);
    return hex;
}

bool AuthBuffer::SignedWith(const std::string& buffer, const std::string& key) {
    if (key.empty() || !Read(buffer)) return false;
    const std::size_t bar = buffer.rfind('|');
    const std::string expected = Signature(buffer.substr(0, bar), key);
    const std::string_view given = std::string_view(buffer).substr(bar + 1);
    return expected.size() == given.size() && CRYPTO_memcmp(expected.data(), given.data(), given.size()) == 0;
}

std::optional<AuthFields> AuthBuffer::Read(const std::string& buffer) {
    const auto parts = Split(buffer);
    if (parts.size() != 6 || parts[0] != "PTT1" || !Digits(parts[1], 10) || !RoomId(parts[2]) ||
        !Digits(parts[3], 20) || !Digits(parts[4], 18) || parts[5].size() != 64 ||
        parts[5].find_first_not_of("0123456789abcdef") != std::string::npos)
        return std::nullopt;
    AuthFields fields;
    long long app = 0;
    std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), app);
    if (app <= 0 || app > 0x7FFFFFFF) return std::nullopt;
    fields.appId = static_cast<std::int32_t>(app);
    fields.roomId = parts[2];
    fields.openId = parts[3];
    std::from_chars(parts[4].data(), parts[4].data() + parts[4].size(), fields.expiry);
    return fields;
}

}  // namespace voice
