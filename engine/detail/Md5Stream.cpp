#include "engine/detail/Md5Stream.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace engine::detail {

struct Md5Stream::Context {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(ctx); }
};

Md5Stream::Md5Stream() : _context(std::make_unique<Context>()) {
    if (!_context->ctx || EVP_DigestInit_ex(_context->ctx, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("cannot start an MD5 digest");
}

Md5Stream::~Md5Stream() = default;

void Md5Stream::Update(const void* data, std::size_t size) {
    if (size > 0) EVP_DigestUpdate(_context->ctx, data, size);
}

std::string Md5Stream::Finish() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(_context->ctx, digest, &length);
    static const char* const kHex = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 15];
    }
    return text;
}

}  // namespace engine::detail
