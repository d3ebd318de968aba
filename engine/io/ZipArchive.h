#pragma once
// Read access to a zip archive held in memory or in a file (libzip). Asset bundles, the jar:file://
// reader and the pack tool read through it. An archive is used by one thread at a time.
//
//   auto zip = engine::ZipArchive::FromMemory(bytes, engine::ZipArchive::Names::SafeOnly);
//   for (auto& name : zip.EntryNames()) use(zip.Read(name));

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A zip archive that cannot be opened or an entry that cannot be read; the message names the archive.
class ZipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ZipArchive {
public:
    // Whether opening accepts any entry name or only safe relative ones (see IsSafeEntryName). Ask for
    // SafeOnly whenever entry names become file paths or asset names.
    enum class Names { Any, SafeOnly };
    // Larger entries are refused rather than allocated: an archive's declared sizes are untrusted.
    static constexpr std::uint64_t kMaxEntrySize = std::uint64_t{256} << 20;

    // The archive takes its own copy of the bytes. Throws ZipError, naming `label`, for data that is not
    // a consistent zip archive, and with Names::SafeOnly for an unsafe entry name.
    static ZipArchive FromMemory(std::vector<std::uint8_t> bytes, Names names = Names::Any,
                                 std::string label = "<memory>");
    static ZipArchive FromFile(const std::string& path, Names names = Names::Any);

    ZipArchive(ZipArchive&&) noexcept;
    ZipArchive& operator=(ZipArchive&&) noexcept;
    ~ZipArchive();

    // The file entries in archive order; directory entries (names ending in "/") are left out.
    const std::vector<std::string>& EntryNames() const;
    // Exact, case-sensitive.
    bool Contains(std::string_view name) const;
    // The entry's bytes. Throws ZipError for a missing entry, one over kMaxEntrySize, or damaged data.
    std::vector<std::uint8_t> Read(std::string_view name) const;
    // The same with a lower limit than kMaxEntrySize. Never more than `maxSize` bytes are allocated or
    // read: an entry declared larger is refused unread, one holding more than it declares is damaged.
    std::vector<std::uint8_t> Read(std::string_view name, std::uint64_t maxSize) const;
    const std::string& label() const;

    // True for a relative path of non-empty "/"-separated segments, none of them "." or "..", without
    // backslashes, NUL bytes or a leading drive ("C:").
    static bool IsSafeEntryName(std::string_view name);

private:
    struct Impl;
    explicit ZipArchive(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
