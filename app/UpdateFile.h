#pragma once
// One file that the last check found missing or different: where to download it from and where it goes.
// The expected MD5 travels with it, so that the downloader refuses a body that is not the listed one.

#include <string>
#include <utility>

namespace Thistlecombe {

class UpdateFile {
public:
    UpdateFile(std::string fileUrl, std::string localFile) : fileUrl(std::move(fileUrl)), localFile(std::move(localFile)) {}
    UpdateFile(std::string fileUrl, std::string localFile, std::string md5)
        : fileUrl(std::move(fileUrl)), localFile(std::move(localFile)), md5(std::move(md5)) {}

    std::string fileUrl;
    std::string localFile;
    // 32 hexadecimal digits; empty when unknown.
    std::string md5;
};

}  // namespace Thistlecombe
