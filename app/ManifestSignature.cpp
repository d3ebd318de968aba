#include "app/ManifestSignature.h"

#include <openssl/evp.h>

#include <memory>
#include <optional>
#include <stdexcept>

namespace Thistlecombe {

namespace {

std::optional<std::array<std::uint8_t, ManifestSignature::kKeyBytes>> Decode(const std::string& text) {
    std::size_t begin = text.find_first_not_of(" \t\r\n");
    std::size_t end = text.find_last_not_of(" \t\r\n");
    if (begin == std::string::npos) return std::nullopt;
    const std::string hex = text.substr(begin, end - begin + 1);
    if (hex.size() != 2 * ManifestSignature::kKeyBytes) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::array<std::uint8_t, ManifestSignature::kKeyBytes> key{};
    for (std::size_t i = 0; i < key.size(); ++i) {
        const int hi = nibble(hex[2 * i]);
        const int lo = nibble(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        key[i] = static_cast<std::uint8_t>(hi << 4 | lo);
    }
    return key;
}

}  // namespace

ManifestSignature::ManifestSignature(const std::string& publicKeyHex) {
    auto key = Decode(publicKeyHex);
    if (!key) throw std::invalid_argument("the manifest public key must be 64 hexadecimal digits (a raw Ed25519 key)");
    _key = *key;
}

bool ManifestSignature::IsValidKey(const std::string& text) { return Decode(text).has_value(); }

bool ManifestSignature::Verify(std::span<const std::uint8_t> message, std::span<const std::uint8_t> signature) const {
    if (signature.size() != kSignatureBytes) return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, _key.data(), _key.size()), &EVP_PKEY_free);
    if (!key) return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
    return EVP_DigestVerify(context.get(), signature.data(), signature.size(), message.data(), message.size()) == 1;
}

}  // namespace Thistlecombe
