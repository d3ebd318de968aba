// Parses the input as a module's files.txt, as the update check and the extraction do.
//
// Checked: Parse either refuses the whole text with FileManifest::Error or returns entries that are
// all safe to write (a relative path inside the module folder, a 32-digit lower-case hexadecimal
// digest, a size that is not negative, sizes together below 2^31).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/FileManifest.h"

using Thistlecombe::FileManifest;

namespace {

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        std::int64_t total = 0;
        for (const auto& entry : FileManifest::Parse(text)) {
            Require(FileManifest::IsSafePath(entry.path));
            Require(entry.md5.size() == 32);
            for (const char c : entry.md5) Require((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
            Require(entry.size >= 0);
            total += entry.size;
        }
        Require(total < (std::int64_t{1} << 31));
    } catch (const FileManifest::Error&) {
    }
    return 0;
}
