#pragma once
// Writes a whole file through a temporary name and a rename, so that a crash or a full disk leaves
// either the old file or the new one, never half of one.

#include <cstdint>
#include <filesystem>
#include <span>

namespace engine {

// Creates the parent folders as needed. Throws std::runtime_error naming the file when it cannot be
// written (the temporary file is removed).
void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace engine
