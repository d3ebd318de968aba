#include "sdk/packet/detail/PacketCipher.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>

#include <climits>
#include <stdexcept>

namespace packet::detail {

namespace {

const char SALT[] = "thistlecombe-packet-v1";
const char INFO[] = "aes-128-gcm";

const EVP_CIPHER* Aes128Gcm() {
    // Fetched once: an implicit fetch on every context set-up would cost a lookup per key change.
    static EVP_CIPHER* const cipher = EVP_CIPHER_fetch(nullptr, "AES-128-GCM", nullptr);
    if (!cipher) throw std::runtime_error("packet security: OpenSSL has no AES-128-GCM");
    return cipher;
}

EVP_CIPHER_CTX* NewContext(const std::uint8_t* key, bool seal) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (!ctx) throw std::runtime_error("packet security: out of memory");
    const int ok = seal ? EVP_EncryptInit_ex(ctx, Aes128Gcm(), nullptr, key, nullptr)
                        : EVP_DecryptInit_ex(ctx, Aes128Gcm(), nullptr, key, nullptr);
    if (ok != 1) {
        EVP_CIPHER_CTX_free(ctx);
        throw std::runtime_error("packet security: cannot set up AES-128-GCM");
    }
    return ctx;
}

}  // namespace

PacketCipher::PacketCipher(std::uint32_t packetKey) : _packetKey(packetKey) {
    std::uint8_t key[KEY_SIZE];
    DeriveKey(packetKey, key);
    try {
        _seal = NewContext(key, true);
        _open = NewContext(key, false);
    } catch (...) {
        EVP_CIPHER_CTX_free(_seal);
        OPENSSL_cleanse(key, sizeof key);
        throw;
    }
    OPENSSL_cleanse(key, sizeof key);
}

PacketCipher::~PacketCipher() {
    EVP_CIPHER_CTX_free(_seal);
    EVP_CIPHER_CTX_free(_open);
}

void PacketCipher::DeriveKey(std::uint32_t packetKey, std::uint8_t (&key)[KEY_SIZE]) {
    std::uint8_t ikm[4] = {static_cast<std::uint8_t>(packetKey), static_cast<std::uint8_t>(packetKey >> 8),
                           static_cast<std::uint8_t>(packetKey >> 16), static_cast<std::uint8_t>(packetKey >> 24)};
    EVP_KDF* kdf = EVP_KDF_fetch(nullptr, "HKDF", nullptr);
    EVP_KDF_CTX* ctx = kdf ? EVP_KDF_CTX_new(kdf) : nullptr;
    EVP_KDF_free(kdf);
    if (!ctx) throw std::runtime_error("packet security: OpenSSL has no HKDF");
    char digest[] = "SHA256";
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY, ikm, sizeof ikm),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, const_cast<char*>(SALT), sizeof SALT - 1),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_INFO, const_cast<char*>(INFO), sizeof INFO - 1),
        OSSL_PARAM_construct_end(),
    };
    const int ok = EVP_KDF_derive(ctx, key, KEY_SIZE, params);
    EVP_KDF_CTX_free(ctx);
    OPENSSL_cleanse(ikm, sizeof ikm);
    if (ok != 1) throw std::runtime_error("packet security: key derivation failed");
}

bool PacketCipher::Seal(const std::uint8_t* nonce, const std::uint8_t* aad, std::size_t aadSize,
                        std::uint8_t* data, std::size_t size, std::uint8_t* tag) {
    if (size > INT_MAX) return false;
    int length = 0;
    return EVP_EncryptInit_ex(_seal, nullptr, nullptr, nullptr, nonce) == 1 &&
           EVP_EncryptUpdate(_seal, nullptr, &length, aad, static_cast<int>(aadSize)) == 1 &&
           EVP_EncryptUpdate(_seal, data, &length, data, static_cast<int>(size)) == 1 &&
           EVP_EncryptFinal_ex(_seal, data + length, &length) == 1 &&
           EVP_CIPHER_CTX_ctrl(_seal, EVP_CTRL_GCM_GET_TAG, static_cast<int>(TAG_SIZE), tag) == 1;
}

bool PacketCipher::Open(const std::uint8_t* nonce, const std::uint8_t* aad, std::size_t aadSize,
                        std::uint8_t* data, std::size_t size, const std::uint8_t* tag) {
    if (size > INT_MAX) return false;
    int length = 0;
    return EVP_DecryptInit_ex(_open, nullptr, nullptr, nullptr, nonce) == 1 &&
           EVP_CIPHER_CTX_ctrl(_open, EVP_CTRL_GCM_SET_TAG, static_cast<int>(TAG_SIZE),
                               const_cast<std::uint8_t*>(tag)) == 1 &&
           EVP_DecryptUpdate(_open, nullptr, &length, aad, static_cast<int>(aadSize)) == 1 &&
           EVP_DecryptUpdate(_open, data, &length, data, static_cast<int>(size)) == 1 &&
           EVP_DecryptFinal_ex(_open, data + length, &length) == 1;
}

}  // namespace packet::detail
