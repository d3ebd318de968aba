/*
 * Opens zip data through libzip, indexes its file entries once, and then serves reads by name from
 * that index. Both factories build an Impl, open the libzip handle with consistency checks and run
 * Index before an archive object exists, so a refused archive never reaches the caller. Read finds
 * the entry number, checks the declared size and decompresses into a vector of exactly that size.
 * Failures that libzip reports become ZipErrors that start with the archive's label.
 */
#include "engine/io/ZipArchive.h"

#include <zip.h>

#include <algorithm>
#include <map>

namespace engine {

namespace {

// Copies the text out before zip_error_fini, which may release the string that zip_error_strerror
// returned.
std::string LibzipError(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

std::string LibzipError(zip_error_t* error) { return zip_error_strerror(error); }

// A zip file is at least its 22-byte end-of-central-directory record.
constexpr std::size_t kMinArchiveSize = 22;

}  // namespace

struct ZipArchive::Impl {
    std::vector<std::uint8_t> bytes;  // the source reads from here; empty for a file archive
    std::string label;
    zip_t* zip = nullptr;
    std::vector<std::string> names;
    // Maps a name to its libzip entry number; std::less<> lets a string_view be looked up without
    // building a string.
    std::map<std::string, zip_uint64_t, std::less<>> index;

    // This body runs before the members are destroyed, so libzip lets go of its source while
    // `bytes` still exists.
    ~Impl() {
        if (zip) zip_discard(zip);
    }

    // Lists the entries; refuses unsafe names when asked to.
    void Index(Names policy) {
        const zip_int64_t count = zip_get_num_entries(zip, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            const char* raw = zip_get_name(zip, static_cast<zip_uint64_t>(i), 0);
            if (!raw) throw ZipError(label + ": entry " + std::to_string(i) + " has no readable name");
            std::string name = raw;
            const bool directory = !name.empty() && name.back() == '/';
            // A directory name is checked without its trailing slash, because IsSafeEntryName
            // refuses an empty last segment: "art/" is tested as "art".
            if (policy == Names::SafeOnly &&
                !IsSafeEntryName(directory ? std::string_view(name).substr(0, name.size() - 1) : name))
                throw ZipError(label + ": entry name '" + name + "' is absolute or leaves the archive's folder");
            if (directory) continue;
            // When a name occurs twice, emplace refuses the later entry, so the first one is
            // listed and read and `names` holds no duplicates.
            if (index.emplace(name, static_cast<zip_uint64_t>(i)).second) names.push_back(std::move(name));
        }
    }
};

ZipArchive::ZipArchive(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
ZipArchive::ZipArchive(ZipArchive&&) noexcept = default;
ZipArchive& ZipArchive::operator=(ZipArchive&&) noexcept = default;
ZipArchive::~ZipArchive() = default;

ZipArchive ZipArchive::FromMemory(std::vector<std::uint8_t> bytes, Names names, std::string label) {
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    impl->label = std::move(label);
    if (impl->bytes.size() < kMinArchiveSize)
        throw ZipError(impl->label + ": not a zip archive (" + std::to_string(impl->bytes.size()) + " bytes)");
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer's ownership with Impl: libzip reads it in place, so `bytes` must not
    // be changed or resized while the archive is open.
    zip_source_t* source = zip_source_buffer_create(impl->bytes.data(), impl->bytes.size(), 0, &error);
    if (!source) {
        std::string text = LibzipError(&error);
        zip_error_fini(&error);
        throw ZipError(impl->label + ": " + text);
    }
    impl->zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!impl->zip) {
        // A failed open does not take over the source, so it is freed here; after a successful one
        // the archive owns it.
        zip_source_free(source);
        std::string text = LibzipError(&error);
        zip_error_fini(&error);
        throw ZipError(impl->label + ": not a readable zip archive: " + text);
    }
    zip_error_fini(&error);
    // If this throws, destroying `impl` discards the open handle.
    impl->Index(names);
    return ZipArchive(std::move(impl));
}

ZipArchive ZipArchive::FromFile(const std::string& path, Names names) {
    auto impl = std::make_unique<Impl>();
    impl->label = path;
    int code = 0;
    impl->zip = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!impl->zip) throw ZipError(path + ": not a readable zip archive: " + LibzipError(code));
    impl->Index(names);
    return ZipArchive(std::move(impl));
}

const std::vector<std::string>& ZipArchive::EntryNames() const { return _impl->names; }

bool ZipArchive::Contains(std::string_view name) const { return _impl->index.find(name) != _impl->index.end(); }

const std::string& ZipArchive::label() const { return _impl->label; }

std::vector<std::uint8_t> ZipArchive::Read(std::string_view name) const { return Read(name, kMaxEntrySize); }

std::vector<std::uint8_t> ZipArchive::Read(std::string_view name, std::uint64_t maxSize) const {
    // A caller can lower the limit but not raise it.
    maxSize = std::min(maxSize, kMaxEntrySize);
    auto it = _impl->index.find(name);
    const std::string where = _impl->label + ": entry '" + std::string(name) + "'";
    if (it == _impl->index.end()) throw ZipError(where + " does not exist");
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(_impl->zip, it->second, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        throw ZipError(where + ": " + zip_strerror(_impl->zip));
    if (st.size > maxSize)
        throw ZipError(where + " is too large (" + std::to_string(st.size) + " bytes, at most " +
                       std::to_string(maxSize) + ")");

    zip_file_t* file = zip_fopen_index(_impl->zip, it->second, 0);
    if (!file) throw ZipError(where + ": " + zip_strerror(_impl->zip));
    std::vector<std::uint8_t> data(static_cast<std::size_t>(st.size));
    std::size_t total = 0;
    std::string failure;
    // Read to the end of the entry: libzip checks the CRC only once the data is exhausted.
    while (true) {
        // Once `data` is full, one more byte is requested into `probe`. For a 5-byte entry read in
        // one go, the first call returns 5 and the second asks for 1: a result of 0 ends the loop
        // normally, 1 means surplus data, and a negative one brings a late error such as a CRC
        // mismatch. An empty entry starts with the probe.
        std::uint8_t probe;
        std::uint8_t* target = total < data.size() ? data.data() + total : &probe;
        const zip_uint64_t want = total < data.size() ? data.size() - total : 1;
        const zip_int64_t n = zip_fread(file, target, want);
        if (n < 0) {
            // Copied now because the message belongs to `file`, which is closed before the throw.
            failure = zip_file_strerror(file);
            break;
        }
        if (n == 0) break;
        if (total >= data.size()) {
            failure = "holds more data than its declared size";
            break;
        }
        total += static_cast<std::size_t>(n);
    }
    zip_fclose(file);
    if (failure.empty() && total != data.size()) failure = "is shorter than its declared size";
    if (!failure.empty()) throw ZipError(where + ": damaged data: " + failure);
    return data;
}

bool ZipArchive::IsSafeEntryName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    bool first = true;
    while (true) {
        const std::size_t end = name.find('/', start);
        const std::string_view part = name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // An empty part covers both "a//b" and a trailing slash: for "a/", `start` becomes 2, the
        // end of the name, and nothing is left.
        if (part.empty() || part == "." || part == "..") return false;
        if (first && part.size() == 2 && part[1] == ':') return false;  // a drive letter
        first = false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

}  // namespace engine
