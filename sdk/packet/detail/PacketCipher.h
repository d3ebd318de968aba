#pragma once
// AES-128-GCM under the key derived from one 32-bit packet key, with the cipher contexts set up once
// so that a packet costs one nonce, one pass and one tag. Not thread-safe: its owner serialises it.

#include <cstddef>
#include <cstdint>

typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;

namespace packet::detail {

class PacketCipher {
public:
    static constexpr std::size_t NONCE_SIZE = 12;
    static constexpr std::size_t TAG_SIZE = 16;
    static constexpr std::size_t KEY_SIZE = 16;

    // Throws std::runtime_error when OpenSSL cannot set up the cipher.
    explicit PacketCipher(std::uint32_t packetKey);
    ~PacketCipher();
    PacketCipher(const PacketCipher&) = delete;
    PacketCipher& operator=(const PacketCipher&) = delete;

    // HKDF-SHA256 of the key as 4 little-endian bytes, salt "thistlecombe-packet-v1", info "aes-128-gcm".
    static void DeriveKey(std::uint32_t packetKey, std::uint8_t (&key)[KEY_SIZE]);

    std::uint32_t PacketKey() const { return _packetKey; }

    // Encrypts data[0, size) in place and writes the tag. False only on an OpenSSL failure.
    bool Seal(const std::uint8_t* nonce, const std::uint8_t* aad, std::size_t aadSize, std::uint8_t* data,
              std::size_t size, std::uint8_t* tag);
    // Decrypts data[0, size) in place; false when the tag does not verify (data then holds garbage
    // that the caller must wipe).
    bool Open(const std::uint8_t* nonce, const std::uint8_t* aad, std::size_t aadSize, std::uint8_t* data,
              std::size_t size, const std::uint8_t* tag);

private:
    std::uint32_t _packetKey;
    EVP_CIPHER_CTX* _seal = nullptr;
    EVP_CIPHER_CTX* _open = nullptr;
};

}  // namespace packet::detail
