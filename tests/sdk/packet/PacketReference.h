#pragma once
// An independent sealer and opener written from sdk/packet/PACKET.md with OpenSSL's other key
// derivation interface, so that the tests check the library against the page and not against itself.
// It can seal any counter, including ones the library never produces.

#include <openssl/evp.h>
#include <openssl/kdf.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace packet::testing {

inline std::vector<std::uint8_t> ReferenceKey(std::uint32_t packetKey) {
    const unsigned char ikm[4] = {static_cast<unsigned char>(packetKey), static_cast<unsigned char>(packetKey >> 8),
                                  static_cast<unsigned char>(packetKey >> 16),
                                  static_cast<unsigned char>(packetKey >> 24)};
    static const char salt[] = "thistlecombe-packet-v1";
    static const char info[] = "aes-128-gcm";
    std::vector<std::uint8_t> key(16);
    std::size_t length = key.size();
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr);
    const bool ok = ctx && EVP_PKEY_derive_init(ctx) == 1 && EVP_PKEY_CTX_set_hkdf_md(ctx, EVP_sha256()) == 1 &&
                    EVP_PKEY_CTX_set1_hkdf_salt(ctx, reinterpret_cast<const unsigned char*>(salt), sizeof salt - 1) == 1 &&
                    EVP_PKEY_CTX_set1_hkdf_key(ctx, ikm, sizeof ikm) == 1 &&
                    EVP_PKEY_CTX_add1_hkdf_info(ctx, reinterpret_cast<const unsigned char*>(info), sizeof info - 1) == 1 &&
                    EVP_PKEY_derive(ctx, key.data(), &length) == 1;
    EVP_PKEY_CTX_free(ctx);
    if (!ok) throw std::runtime_error("reference key derivation failed");
    return key;
}

inline std::vector<std::uint8_t> Nonce(const char* label, std::uint64_t counter) {
    std::vector<std::uint8_t> nonce(label, label + 4);
    for (int i = 0; i < 8; ++i) nonce.push_back(static_cast<std::uint8_t>(counter >> (8 * i)));
    return nonce;
}

// The wire form of plain (at least 8 bytes) under packetKey, direction label ("C2S" or "S2C") and counter.
inline std::vector<std::uint8_t> ReferenceSeal(std::uint32_t packetKey, const char* label, std::uint64_t counter,
                                               const std::vector<std::uint8_t>& plain) {
    const std::size_t wire = plain.size() + 24;
    std::vector<std::uint8_t> out{plain[0], static_cast<std::uint8_t>(counter), static_cast<std::uint8_t>(wire),
                                  static_cast<std::uint8_t>(wire >> 8)};
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(counter >> (8 * i)));
    out.resize(wire);
    const auto key = ReferenceKey(packetKey);
    const auto nonce = Nonce(label, counter);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int length = 0;
    const int body = static_cast<int>(plain.size() - 4);
    const bool ok = EVP_EncryptInit_ex(ctx, EVP_aes_128_gcm(), nullptr, key.data(), nonce.data()) == 1 &&
                    EVP_EncryptUpdate(ctx, nullptr, &length, out.data(), 12) == 1 &&
                    EVP_EncryptUpdate(ctx, out.data() + 12, &length, plain.data() + 4, body) == 1 &&
                    EVP_EncryptFinal_ex(ctx, out.data() + 12 + length, &length) == 1 &&
                    EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, 16, out.data() + 12 + body) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) throw std::runtime_error("reference seal failed");
    return out;
}

// The plain form of a wire packet, or none when its tag does not verify.
inline std::optional<std::vector<std::uint8_t>> ReferenceOpen(std::uint32_t packetKey, const char* label,
                                                              const std::vector<std::uint8_t>& wire) {
    if (wire.size() < 32) return std::nullopt;
    std::uint64_t counter = 0;
    for (int i = 7; i >= 0; --i) counter = counter << 8 | wire[4 + i];
    const int body = static_cast<int>(wire.size() - 28);
    std::vector<std::uint8_t> plain{wire[0], 0, static_cast<std::uint8_t>(body + 4),
                                    static_cast<std::uint8_t>((body + 4) >> 8)};
    plain.resize(body + 4);
    const auto key = ReferenceKey(packetKey);
    const auto nonce = Nonce(label, counter);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int length = 0;
    const bool ok = EVP_DecryptInit_ex(ctx, EVP_aes_128_gcm(), nullptr, key.data(), nonce.data()) == 1 &&
                    EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, 16,
                                        const_cast<std::uint8_t*>(wire.data() + 12 + body)) == 1 &&
                    EVP_DecryptUpdate(ctx, nullptr, &length, wire.data(), 12) == 1 &&
                    EVP_DecryptUpdate(ctx, plain.data() + 4, &length, wire.data() + 12, body) == 1 &&
                    EVP_DecryptFinal_ex(ctx, plain.data() + 4 + length, &length) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return std::nullopt;
    return plain;
}

}  // namespace packet::testing
