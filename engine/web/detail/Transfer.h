#pragma once
// One transfer as both sides of the transfer thread see it. Everything but the counters is fixed
// before the transfer is handed to the thread and only read afterwards; the counters are written by
// the transfer thread and read by the main thread in the web-request phase. Internal to the engine.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/web/WebRequestSettings.h"

namespace engine::detail {

struct Transfer {
    enum class Kind { Curl, Jar };

    std::uint64_t id = 0;
    Kind kind = Kind::Curl;
    std::string url;              // the whole URL (libcurl's for Curl)
    std::filesystem::path zip;    // Jar: the archive
    std::string entry;            // Jar: the entry's name inside it
    WebRequestSettings settings;
    std::filesystem::path file;      // where the body goes when it is streamed; empty: memory
    std::filesystem::path tempFile;  // the name it is written under until it is complete
    bool digestBody = false;         // compute the body's MD5 as it arrives
    bool post = false;               // a POST of `postBody` (http and https only); else a GET
    std::string postBody;
    std::vector<std::string> headers;  // request headers, "Name: value"

    std::atomic<std::uint64_t> received{0};
    std::atomic<std::int64_t> expected{-1};
};

}  // namespace engine::detail
