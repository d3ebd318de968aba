#pragma once
// One download order for DownloadManager::DownloadFile. evParams holds the URL, the local path and,
// optionally, the expected MD5 of the body (32 hexadecimal digits), each read through its text form.
// Key names the order for its sender; the downloader does not read it.

#include <string>
#include <vector>

#include "runtime/Value.h"

namespace Thistlecombe {

class DownloadEvent {
public:
    DownloadEvent() = default;

    std::string Key;
    std::vector<lua::Value> evParams;
};

}  // namespace Thistlecombe
