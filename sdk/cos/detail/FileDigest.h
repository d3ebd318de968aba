#pragma once
// The MD5 of a file as the Content-MD5 header carries it: the 16 bytes in base64.

#include <string>

namespace cosxml::detail {

class FileDigest {
public:
    FileDigest() = delete;
    // Reads `path` once. Throws CosClientException (LocalFile) when it cannot be read.
    static std::string ContentMd5(const std::string& path);
    static std::string Base64(const unsigned char* data, std::size_t size);
};

}  // namespace cosxml::detail
