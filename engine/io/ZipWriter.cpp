/*
 * Collects named entries in memory and turns them into zip bytes with libzip. Add checks each name
 * and keeps the entries in the order they came; ToBytes writes them into an in-memory source,
 * closes the archive and reads the source back; Save hands that result to WriteFileAtomically.
 * ToBytes leaves the entries as they are, so it can be called again.
 */
#include "engine/io/ZipWriter.h"

#include "engine/io/AtomicFile.h"

#include <zip.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "engine/io/ZipArchive.h"

namespace engine {

namespace {

// 2000-01-01 00:00:00 UTC; any fixed time keeps archives reproducible.
constexpr time_t kEntryTime = 946684800;

// Owns the in-memory source an archive is written to, so every way out frees it.
struct SourceGuard {
    zip_source_t* source;
    ~SourceGuard() { zip_source_free(source); }
};

}  // namespace

void ZipWriter::Add(std::string name, std::vector<std::uint8_t> bytes) {
    if (!ZipArchive::IsSafeEntryName(name))
        throw std::invalid_argument("zip entry name '" + name + "' is absolute or leaves the archive's folder");
    // ZipArchive keeps only the first of two entries with the same name, so a second one could not
    // be read back.
    if (std::any_of(_entries.begin(), _entries.end(), [&](auto& e) { return e.first == name; }))
        throw std::invalid_argument("zip entry '" + name + "' was added twice");
    _entries.emplace_back(std::move(name), std::move(bytes));
}

void ZipWriter::Add(std::string name, std::string_view text) {
    Add(std::move(name), std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::vector<std::uint8_t> ZipWriter::ToBytes() const {
    if (_entries.empty()) {
        // libzip writes nothing at all for an empty archive; an empty archive is its end record alone.
        std::vector<std::uint8_t> empty(22, 0);
        // The end record's signature; the zeros after it declare no entries and no comment.
        empty[0] = 0x50, empty[1] = 0x4b, empty[2] = 0x05, empty[3] = 0x06;
        return empty;
    }
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer) throw ZipError(std::string("cannot create a zip buffer: ") + zip_error_strerror(&error));
    SourceGuard guard{buffer};
    zip_t* zip = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!zip) {
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw ZipError("cannot start a zip archive: " + text);
    }
    zip_error_fini(&error);
    zip_source_keep(buffer);  // the archive releases its reference when it closes; ours reads the result
    // Copies the message before zip_discard destroys its owner. It throws on every call, so the
    // code after a call does not run.
    auto fail = [&](const std::string& what) {
        std::string text = what + ": " + zip_strerror(zip);
        zip_discard(zip);
        throw ZipError(text);
    };
    for (auto& [name, bytes] : _entries) {
        // The bytes are borrowed, not copied, and are read when zip_close compresses them, so
        // `_entries` must stay unchanged until then.
        zip_source_t* data = zip_source_buffer(zip, bytes.empty() ? nullptr : bytes.data(), bytes.size(), 0);
        if (!data) fail("cannot add zip entry '" + name + "'");
        const zip_int64_t index = zip_file_add(zip, name.c_str(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // zip_file_add takes over the source only when it succeeds.
            zip_source_free(data);
            fail("cannot add zip entry '" + name + "'");
        }
        if (zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9) != 0 ||
            zip_file_set_mtime(zip, static_cast<zip_uint64_t>(index), kEntryTime, 0) != 0)
            fail("cannot set up zip entry '" + name + "'");
    }
    // A failed zip_close leaves the archive open, so `fail` can still discard it.
    if (zip_close(zip) != 0) fail("cannot write the zip archive");

    if (zip_source_open(buffer) != 0) throw ZipError("cannot read back the zip archive");
    std::vector<std::uint8_t> out;
    // If a step here fails, `out` stays or becomes empty, so the source is closed first and one
    // check then reports the failure.
    if (zip_source_seek(buffer, 0, SEEK_END) == 0) {
        const zip_int64_t size = zip_source_tell(buffer);
        if (size > 0 && zip_source_seek(buffer, 0, SEEK_SET) == 0) {
            out.resize(static_cast<std::size_t>(size));
            if (zip_source_read(buffer, out.data(), out.size()) != size) out.clear();
        }
    }
    zip_source_close(buffer);
    if (out.empty()) throw ZipError("cannot read back the zip archive");
    return out;
}

void ZipWriter::Save(const std::filesystem::path& path) const {
    // Built outside the try block so that a ZipError from ToBytes keeps its own message; ZipError
    // is a runtime_error and would be caught below.
    const std::vector<std::uint8_t> bytes = ToBytes();
    try {
        WriteFileAtomically(path, bytes);
    } catch (const std::runtime_error&) {
        throw ZipError(path.string() + ": cannot write the archive");
    }
}

}  // namespace engine
