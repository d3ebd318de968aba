#pragma once
// How one transfer ended, handed from the transfer thread to the main thread. Internal to the engine.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/web/WebRequest.h"

namespace engine::detail {

struct TransferOutcome {
    std::uint64_t id = 0;
    WebRequest::Result result = WebRequest::Result::ConnectionError;
    std::string error;
    long responseCode = 0;
    std::uint64_t received = 0;
    std::vector<std::uint8_t> body;
    // The complete body under its temporary name, when it was streamed and the transfer succeeded;
    // the main thread renames it (or removes it when nobody waits for it any more).
    std::filesystem::path tempFile;
    // The body's MD5 (lower-case hex), when it was asked for and the transfer succeeded.
    std::string bodyMd5;
};

}  // namespace engine::detail
