#pragma once
// The MD5 digest of bytes that arrive in pieces, as 32 lower-case hexadecimal digits (OpenSSL). The
// transfer thread digests a body while it streams, so that nobody reads it again to check it; the
// string utilities digest texts and files with it.
//
//   engine::Md5Stream md5;
//   md5.Update(piece.data(), piece.size());   // as often as there are pieces
//   std::string hex = md5.Finish();

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

class Md5Stream {
public:
    // Throws std::runtime_error when the cryptography library cannot start a digest.
    Md5Stream();
    ~Md5Stream();
    Md5Stream(const Md5Stream&) = delete;
    Md5Stream& operator=(const Md5Stream&) = delete;

    // Throws std::runtime_error when the library refuses the bytes.
    void Update(const void* data, std::size_t size);
    // The digest of everything given so far; the stream is spent afterwards. Throws std::runtime_error
    // when the library cannot finish it.
    std::string Finish();

    // The digest of one piece of bytes.
    static std::string Of(const void* data, std::size_t size);

private:
    struct Context;
    std::unique_ptr<Context> _context;
};

}  // namespace engine
