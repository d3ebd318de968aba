#include "sdk/cos/detail/FileDigest.h"

#include <openssl/evp.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "sdk/cos/CosClientException.h"

namespace cosxml::detail {

std::string FileDigest::Base64(const unsigned char* data, std::size_t size) {
    std::vector<unsigned char> out(4 * ((size + 2) / 3) + 1);
    const int length = EVP_EncodeBlock(out.data(), data, static_cast<int>(size));
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(length));
}

std::string FileDigest::ContentMd5(const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) throw CosClientException(CosClientException::Code::LocalFile, "cannot read " + path + ": " + std::strerror(errno));
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || !EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr))
        throw CosClientException(CosClientException::Code::LocalFile, "MD5 is not available");
    std::vector<unsigned char> buffer(256 * 1024);
    std::size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0) EVP_DigestUpdate(context.get(), buffer.data(), read);
    if (std::ferror(file.get())) throw CosClientException(CosClientException::Code::LocalFile, "cannot read " + path);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_DigestFinal_ex(context.get(), digest, &size);
    return Base64(digest, size);
}

}  // namespace cosxml::detail
