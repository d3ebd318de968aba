#pragma once
// Ed25519 signatures of a module's files.txt (OpenSSL libcrypto): the signature is the raw 64 bytes
// over the exact bytes of the file, kept beside it as files.txt.sig; the public key travels as 64
// lower-case hexadecimal digits (its raw 32 bytes), the private key as an unencrypted PKCS#8 PEM.
//
//   auto keys = ManifestSigner::GenerateKeyPair();
//   auto signature = ManifestSigner::Sign(filesTxt, keys.privatePem);
//   bool good = ManifestSigner::Verify(filesTxt, signature, keys.publicHex);

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace thistle::pack {

class SigningError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ManifestSigner {
public:
    static constexpr std::size_t kSignatureSize = 64;
    static constexpr std::size_t kPublicKeySize = 32;

    struct KeyPair {
        std::string privatePem;
        std::string publicHex;
    };

    // Throws SigningError when libcrypto fails.
    static KeyPair GenerateKeyPair();
    // The public key of a private key PEM, as hexadecimal digits. Throws SigningError for a PEM that
    // is not an Ed25519 private key.
    static std::string PublicHexOf(const std::string& privatePem);
    // The 64-byte signature. Throws SigningError for a PEM that is not an Ed25519 private key.
    static std::vector<std::uint8_t> Sign(std::span<const std::uint8_t> message, const std::string& privatePem);
    // Whether `signature` is a good signature of `message` by the key `publicHex`. False for a
    // malformed key or signature as well.
    static bool Verify(std::span<const std::uint8_t> message, std::span<const std::uint8_t> signature,
                       const std::string& publicHex);
};

}  // namespace thistle::pack
