#include "engine/io/FileRead.h"

#include <fstream>

namespace engine {

namespace {

template <class Buffer>
std::optional<Buffer> ReadWhole(const std::filesystem::path& path, std::string* reason, FileReadLimit limit) {
    auto fail = [reason](std::string why) -> std::optional<Buffer> {
        if (reason) *reason = std::move(why);
        return std::nullopt;
    };
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) return fail("does not exist");
    if (std::filesystem::is_directory(status)) return fail("is a directory, not a file");
    if (!std::filesystem::is_regular_file(status)) return fail("is not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be read");
    Buffer data;
    char chunk[64 * 1024];
    while (in) {
        in.read(chunk, sizeof chunk);
        const auto count = static_cast<std::size_t>(in.gcount());
        if (data.size() + count > limit.maxBytes)
            return fail("is larger than " + std::to_string(limit.maxBytes) + " bytes");
        data.insert(data.end(), chunk, chunk + count);
    }
    if (in.bad()) return fail("cannot be read");
    return data;
}

}  // namespace

std::optional<std::string> ReadFileText(const std::filesystem::path& path, std::string* reason, FileReadLimit limit) {
    return ReadWhole<std::string>(path, reason, limit);
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path, std::string* reason,
                                                       FileReadLimit limit) {
    return ReadWhole<std::vector<std::uint8_t>>(path, reason, limit);
}

}  // namespace engine
