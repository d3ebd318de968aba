#include "app/LeftoverFiles.h"

#include <system_error>
#include <vector>

namespace Thistlecombe {

namespace fs = std::filesystem;

namespace {

// Whether `text` ends with "." + one or more decimal digits + `suffix`.
bool EndsWithNumbered(std::string_view text, std::string_view suffix) {
    if (!text.ends_with(suffix)) return false;
    text.remove_suffix(suffix.size());
    std::size_t digits = 0;
    while (digits < text.size() && text[text.size() - 1 - digits] >= '0' && text[text.size() - 1 - digits] <= '9')
        ++digits;
    return digits > 0 && digits < text.size() && text[text.size() - 1 - digits] == '.';
}

}  // namespace

bool LeftoverFiles::IsLeftover(std::string_view name) {
    return name.size() > 8 && (name.ends_with(".partial") || EndsWithNumbered(name, ".unchecked"));
}

std::size_t LeftoverFiles::Remove(const fs::path& folder, const std::set<std::string>& keep) {
    std::vector<fs::path> found;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
        std::error_code statError;
        if (!it->is_regular_file(statError) || !IsLeftover(it->path().filename().string())) continue;
        if (keep.contains(it->path().lexically_relative(folder).generic_string())) continue;
        found.push_back(it->path());
    }
    std::size_t removed = 0;
    for (const auto& path : found) {
        std::error_code removeError;
        if (fs::remove(path, removeError)) ++removed;
    }
    return removed;
}

}  // namespace Thistlecombe
