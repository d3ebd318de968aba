#pragma once
// Writes a whole file through a temporary name and a rename, so that a crash, a power cut or a full
// disk leaves either the old file or the new one, never half of one: the bytes reach the disk
// (fsync) before the rename, and the rename reaches it (an fsync of the folder) before the call
// returns. The temporary file is "<path>.partial".

#include <cstdint>
#include <filesystem>
#include <span>

namespace engine {

// Creates the parent folders as needed. Throws std::runtime_error naming the file when it cannot be
// written or renamed; the temporary file is removed on every way out.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Makes a rename or a new file in the folder of `path` durable (an fsync of that folder). Throws
// std::runtime_error naming the folder when the folder cannot be opened or synced; a file system that
// cannot sync folders at all is taken as done.
void SyncParentFolder(const std::filesystem::path& path);

// Makes the bytes of the file at `path` durable (fsync). Throws std::runtime_error naming the file.
void SyncFile(const std::filesystem::path& path);

}  // namespace engine
