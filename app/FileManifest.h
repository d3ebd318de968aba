#pragma once
// A module's manifest "files.txt": one "path|md5|size" line a file, further fields ignored. The text
// comes from a server or a package, so it is untrusted: Parse refuses the whole manifest, naming the
// line and the reason, when any path would leave the module folder (absolute, "..", ".", an empty
// segment, a backslash or a NUL) or any line lacks a field, has a size that is not a decimal number or a
// digest that is not 32 hexadecimal digits. Nothing is written by this class.
//
//   auto entries = FileManifest::Parse(text);            // throws FileManifest::Error
//   auto names = FileManifest::ParseNames(lines);        // the packaged form: only the path is read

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
        std::string path;  // field 1, as written (a safe relative path)
        std::string md5;   // field 2, trimmed
        std::int64_t size = 0;
    };

    // The entries of a server manifest, in order; empty lines are skipped. The sizes together stay
    // below 2^31 (the controller counts them in 32 bits).
    static std::vector<Entry> Parse(std::string_view text);
    // The paths of a packaged manifest's lines (the text before the first "|", or the whole line);
    // empty lines are skipped.
    static std::vector<std::string> ParseNames(std::string_view text);

    // Whether `path` names a file inside its module folder.
    static bool IsSafePath(std::string_view path);
    // The text split at line feeds.
    static std::vector<std::string_view> Lines(std::string_view text);
};

}  // namespace Thistlecombe
