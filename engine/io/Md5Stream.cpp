#include "engine/io/Md5Stream.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <stdexcept>

#include "engine/core/AsciiText.h"

namespace engine {

namespace {

[[noreturn]] void Fail(const char* what) {
    ERR_clear_error();
    throw std::runtime_error(what);
}

// Fetched once: naming the algorithm at every digest's start would look it up each time.
const EVP_MD* Md5() {
    static EVP_MD* const md = EVP_MD_fetch(nullptr, "MD5", nullptr);
    if (!md) Fail("MD5 is not available from the cryptography library");
    return md;
}

}  // namespace

struct Md5Stream::Context {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(ctx); }
};

Md5Stream::Md5Stream() : _context(std::make_unique<Context>()) {
    if (!_context->ctx || EVP_DigestInit_ex2(_context->ctx, Md5(), nullptr) != 1) Fail("MD5 set-up failed");
}

Md5Stream::~Md5Stream() = default;

void Md5Stream::Update(const void* data, std::size_t size) {
    if (size > 0 && EVP_DigestUpdate(_context->ctx, data, size) != 1) Fail("MD5 digest failed");
}

std::string Md5Stream::Finish() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(_context->ctx, digest, &length) != 1) Fail("MD5 digest failed");
    return LowerHex(digest, length);
}

std::string Md5Stream::Of(const void* data, std::size_t size) {
    Md5Stream md5;
    md5.Update(data, size);
    return md5.Finish();
}

}  // namespace engine
