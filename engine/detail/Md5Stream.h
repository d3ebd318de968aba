#pragma once
// The MD5 digest of bytes that arrive in pieces, as 32 lower-case hexadecimal digits. Internal to the
// engine: the transfer thread digests a body while it streams, so that nobody reads it again to check
// it.

#include <cstddef>
#include <memory>
#include <string>

namespace engine::detail {

class Md5Stream {
public:
    Md5Stream();
    ~Md5Stream();
    Md5Stream(const Md5Stream&) = delete;
    Md5Stream& operator=(const Md5Stream&) = delete;

    void Update(const void* data, std::size_t size);
    // The digest of everything given so far; the stream is spent afterwards.
    std::string Finish();

private:
    struct Context;
    std::unique_ptr<Context> _context;
};

}  // namespace engine::detail
