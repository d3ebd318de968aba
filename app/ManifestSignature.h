#pragma once
// Checks the Ed25519 signature of a manifest: the raw 64-byte signature of the exact bytes of
// files.txt, made with the private key that belongs to the host's public key setting
// (AppConst::ManifestPublicKey, 64 hexadecimal digits: the raw 32-byte key).
//
//   ManifestSignature key(AppConst::ManifestPublicKey());   // throws std::invalid_argument for a bad key
//   if (!key.Verify(manifestBytes, signatureBytes)) ...    // refused

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace Thistlecombe {

class ManifestSignature {
public:
    static constexpr std::size_t kKeyBytes = 32;
    static constexpr std::size_t kSignatureBytes = 64;

    // `publicKeyHex`: 64 hexadecimal digits (surrounding white space allowed).
    explicit ManifestSignature(const std::string& publicKeyHex);

    // True only for a signature of exactly 64 bytes that the key verifies over `message`.
    bool Verify(std::span<const std::uint8_t> message, std::span<const std::uint8_t> signature) const;

    // Whether `text` is a key this class accepts.
    static bool IsValidKey(const std::string& text);

private:
    std::array<std::uint8_t, kKeyBytes> _key{};
};

}  // namespace Thistlecombe
