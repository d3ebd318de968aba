#pragma once
// A module's manifest "files.txt": one "path|md5|size" line a file, further fields ignored. The same
// reader serves the check (a server's manifest) and the extraction (the packaged one), with one rule
// for every line:
//
//   - lines end at a line feed; a carriage return before it is dropped (CRLF text reads as LF text);
//   - a line that is empty or only blanks is skipped;
//   - each field is read without the blanks around it: the path (which is then what the file is
//     called locally and in its download URL), the digest and the size;
//   - the path must be a plain relative path inside the module folder (not absolute, no "..", ".",
//     empty segment, backslash or control character);
//   - the digest is 32 hexadecimal digits in either case, kept in lower case (as GetFileMd5 writes it);
//   - the size is a decimal number of bytes, the sizes together below 2^31;
//   - the first line may be "#version <N>" instead of a file: the manifest's version, a decimal number
//     from 1 (thistle-pack module --version). It is part of the text, so a signature covers it; a
//     manifest without one has version 0.
//
// The text comes from a server or a package, so it is untrusted: Parse refuses the whole manifest,
// naming the line and the reason, when any line breaks a rule. Nothing is written by this class.
//
//   auto entries = FileManifest::Parse(text);            // throws FileManifest::Error
//   auto contents = FileManifest::Read(text);            // with the version

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Thistlecombe {

class FileManifest {
public:
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    struct Entry {
        std::string path;  // field 1, without surrounding blanks (a safe relative path)
        std::string md5;   // field 2, in lower case
        std::int64_t size = 0;
    };

    struct Contents {
        std::int64_t version = 0;
        std::vector<Entry> entries;
    };

    // The version and the entries of a manifest, in order.
    static Contents Read(std::string_view text);
    // Its entries alone.
    static std::vector<Entry> Parse(std::string_view text) { return Read(text).entries; }

    // The largest version a manifest may give.
    static constexpr std::int64_t kMaxVersion = std::int64_t{1} << 53;

    // Whether `path` names a file inside its module folder.
    static bool IsSafePath(std::string_view path);
    // Whether `name` is one plain folder name (a module or a channel): a safe path of one segment.
    static bool IsPlainName(std::string_view name);
    // The text split at line feeds, each line without a carriage return that ends it.
    static std::vector<std::string_view> Lines(std::string_view text);
};

}  // namespace Thistlecombe
