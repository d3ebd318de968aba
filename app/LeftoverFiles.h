#pragma once
// The temporary files the host writes beside a file while it is being written, and their removal.
// A file written whole (engine::WriteFileAtomically) waits as "<file>.partial"; a download streams
// into "<file>.<n>.partial", or, with an expected MD5, into "<file>.<n>.unchecked" by way of
// "<file>.<n>.unchecked.<m>.partial". A process killed in the middle leaves them behind; the update
// controller's check removes them from the module folder before it lists what to download.

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace Thistlecombe {

class LeftoverFiles {
public:
    // Whether a file named `name` (a file name, not a path) has one of the host's temporary forms.
    static bool IsLeftover(std::string_view name);
    // Removes every regular file below `folder` whose name is a leftover's, except those whose path
    // relative to `folder` (with "/" separators) is in `keep`. Returns how many went; errors are
    // skipped (a file that cannot be removed stays).
    static std::size_t Remove(const std::filesystem::path& folder, const std::set<std::string>& keep);
};

}  // namespace Thistlecombe
