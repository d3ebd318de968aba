#include "sdk/cos/CosSigner.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/AsciiText.h"

namespace cosxml {

namespace {

std::string LowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

std::string CosSigner::UrlEncode(std::string_view text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 0xF];
        }
    }
    return out;
}

std::string CosSigner::Sha1Hex(std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!EVP_Digest(data.data(), data.size(), digest, &size, EVP_sha1(), nullptr))
        throw std::runtime_error("SHA-1 is not available");
    return engine::LowerHex(digest, size);
}

std::string CosSigner::HmacSha1Hex(std::string_view key, std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
              data.size(), digest, &size))
        throw std::runtime_error("HMAC-SHA1 is not available");
    return engine::LowerHex(digest, size);
}

CosSigner::Canonical CosSigner::CanonicalList(const Items& items) {
    Items encoded;
    encoded.reserve(items.size());
    for (const auto& [name, value] : items) encoded.emplace_back(LowerAscii(UrlEncode(name)), UrlEncode(value));
    std::sort(encoded.begin(), encoded.end());
    Canonical canonical;
    for (const auto& [name, value] : encoded) {
        if (!canonical.names.empty()) {
            canonical.names += ';';
            canonical.pairs += '&';
        }
        canonical.names += name;
        canonical.pairs += name + "=" + value;
    }
    return canonical;
}

std::string CosSigner::HttpString(std::string_view method, std::string_view path, const Canonical& parameters,
                                  const Canonical& headers) {
    return LowerAscii(std::string(method)) + "\n" + std::string(path) + "\n" + parameters.pairs + "\n" + headers.pairs +
           "\n";
}

std::string CosSigner::StringToSign(std::string_view signTime, std::string_view httpString) {
    return "sha1\n" + std::string(signTime) + "\n" + Sha1Hex(httpString) + "\n";
}

std::string CosSigner::Signature(std::string_view secretKey, std::string_view keyTime, std::string_view signTime,
                                 std::string_view httpString) {
    const std::string signKey = HmacSha1Hex(secretKey, keyTime);
    return HmacSha1Hex(signKey, StringToSign(signTime, httpString));
}

std::string CosSigner::Authorization(std::string_view secretId, std::string_view secretKey, std::string_view keyTime,
                                     std::string_view signTime, std::string_view method, std::string_view path,
                                     const Items& parameters, const Items& headers) {
    const Canonical params = CanonicalList(parameters);
    const Canonical heads = CanonicalList(headers);
    const std::string signature = Signature(secretKey, keyTime, signTime, HttpString(method, path, params, heads));
    return "q-sign-algorithm=sha1&q-ak=" + std::string(secretId) + "&q-sign-time=" + std::string(signTime) +
           "&q-key-time=" + std::string(keyTime) + "&q-header-list=" + heads.names +
           "&q-url-param-list=" + params.names + "&q-signature=" + signature;
}

}  // namespace cosxml
