#pragma once
// Reading a whole file into memory, the one way the host does it: a missing file, a folder, a file
// that cannot be read or one larger than the caller allows is an absent result with the reason, never
// an exception and never a half-read file taken for the whole.

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct FileReadLimit {
    std::uint64_t maxBytes = std::numeric_limits<std::uint64_t>::max();
};

// The bytes of the regular file at `path`, or nullopt with `reason` set ("does not exist", "is a
// directory, not a file", "is not a regular file", "cannot be read", "is larger than N bytes"). The
// size limit is checked while reading, so a file that grows meanwhile is still refused.
std::optional<std::string> ReadFileText(const std::filesystem::path& path, std::string* reason = nullptr,
                                        FileReadLimit limit = {});
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                                       std::string* reason = nullptr, FileReadLimit limit = {});

}  // namespace engine
