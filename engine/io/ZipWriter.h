#pragma once
// Builds a zip archive from named entries, in memory or into a file. Entries are deflated and carry
// one fixed time stamp, so equal input gives byte-equal archives (and equal checksums in update
// manifests). Used by the pack tool and by tests.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class ZipWriter {
public:
    // Throws std::invalid_argument for a name that ZipArchive::IsSafeEntryName refuses or that was
    // added already.
    void Add(std::string name, std::vector<std::uint8_t> bytes);
    void Add(std::string name, std::string_view text);
    std::size_t entryCount() const { return _entries.size(); }

    // The archive, entries in the order added. Throws ZipError when libzip fails.
    std::vector<std::uint8_t> ToBytes() const;
    // Writes ToBytes() to `path` through a temporary file renamed into place, so a crash leaves no
    // half archive. Throws ZipError (or std::filesystem::filesystem_error) on failure.
    void Save(const std::filesystem::path& path) const;

private:
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> _entries;
};

}  // namespace engine
