#pragma once
// Ed25519 keys made inside a test, to sign manifests the way the release process does.

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace thistle::testing {

// An Ed25519 key pair made for one test: the public key as the host's setting wants it (64
// hexadecimal digits) and signatures of the exact bytes given.
class SigningKey {
public:
    SigningKey() {
        EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY* key = nullptr;
        if (!context || EVP_PKEY_keygen_init(context) != 1 || EVP_PKEY_keygen(context, &key) != 1)
            throw std::runtime_error("cannot make an Ed25519 key");
        EVP_PKEY_CTX_free(context);
        _key.reset(key);
    }
    std::string PublicKeyHex() const {
        unsigned char raw[32];
        size_t length = sizeof raw;
        EVP_PKEY_get_raw_public_key(_key.get(), raw, &length);
        static const char* digits = "0123456789abcdef";
        std::string hex;
        for (size_t i = 0; i < length; ++i) {
            hex += digits[raw[i] >> 4];
            hex += digits[raw[i] & 15];
        }
        return hex;
    }
    std::string Sign(const std::string& message) const {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
        unsigned char signature[64];
        size_t length = sizeof signature;
        if (EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, _key.get()) != 1 ||
            EVP_DigestSign(context.get(), signature, &length, reinterpret_cast<const unsigned char*>(message.data()),
                           message.size()) != 1)
            throw std::runtime_error("cannot sign");
        return std::string(reinterpret_cast<const char*>(signature), length);
    }

private:
    struct Free {
        void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    };
    std::unique_ptr<EVP_PKEY, Free> _key;
};

}  // namespace thistle::testing
