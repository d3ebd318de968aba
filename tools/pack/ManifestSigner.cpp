#include "tools/pack/ManifestSigner.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace thistle::pack {

namespace {

struct PkeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct PkeyCtxFree {
    void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;

[[noreturn]] void Fail(const std::string& what) {
    const unsigned long code = ERR_get_error();
    char text[256] = "";
    if (code) ERR_error_string_n(code, text, sizeof text);
    ERR_clear_error();
    throw SigningError(what + (code ? std::string(": ") + text : std::string()));
}

Pkey ReadPrivateKey(const std::string& pem) {
    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!bio) Fail("cannot read the private key");
    Pkey key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    if (!key) Fail("the private key is not a PEM private key");
    if (EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519) throw SigningError("the private key is not an Ed25519 key");
    return key;
}

std::string Hex(std::span<const std::uint8_t> bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::string PublicHex(EVP_PKEY* key) {
    std::uint8_t raw[ManifestSigner::kPublicKeySize];
    std::size_t length = sizeof raw;
    if (EVP_PKEY_get_raw_public_key(key, raw, &length) != 1 || length != sizeof raw) Fail("cannot read the public key");
    return Hex({raw, length});
}

}  // namespace

ManifestSigner::KeyPair ManifestSigner::GenerateKeyPair() {
    std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr));
    EVP_PKEY* raw = nullptr;
    if (!ctx || EVP_PKEY_keygen_init(ctx.get()) != 1 || EVP_PKEY_keygen(ctx.get(), &raw) != 1) Fail("cannot make a key");
    const Pkey key(raw);
    std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        Fail("cannot write the private key");
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &data);
    return {std::string(data, static_cast<std::size_t>(length)), PublicHex(key.get())};
}

std::string ManifestSigner::PublicHexOf(const std::string& privatePem) { return PublicHex(ReadPrivateKey(privatePem).get()); }

std::vector<std::uint8_t> ManifestSigner::Sign(std::span<const std::uint8_t> message, const std::string& privatePem) {
    const Pkey key = ReadPrivateKey(privatePem);
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    std::vector<std::uint8_t> signature(kSignatureSize);
    std::size_t length = signature.size();
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(ctx.get(), signature.data(), &length, message.data(), message.size()) != 1 ||
        length != kSignatureSize)
        Fail("cannot sign");
    return signature;
}

bool ManifestSigner::Verify(std::span<const std::uint8_t> message, std::span<const std::uint8_t> signature,
                            const std::string& publicHex) {
    if (signature.size() != kSignatureSize || publicHex.size() != 2 * kPublicKeySize) return false;
    std::uint8_t raw[kPublicKeySize];
    for (std::size_t i = 0; i < kPublicKeySize; ++i) {
        const auto digit = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        const int hi = digit(publicHex[2 * i]), lo = digit(publicHex[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        raw[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    const Pkey key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, raw, sizeof raw));
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    const bool good = key && ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
                      EVP_DigestVerify(ctx.get(), signature.data(), signature.size(), message.data(), message.size()) == 1;
    ERR_clear_error();
    return good;
}

}  // namespace thistle::pack
