#include "tools/pack/ModuleLayout.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

#include "engine/io/AtomicFile.h"
#include "engine/io/FileRead.h"
#include "engine/io/ZipArchive.h"
#include "util/StringUtility.h"

namespace thistle::pack {

namespace fs = std::filesystem;

namespace {
bool IsOneSegment(const std::string& name) {
    return name.find('/') == std::string::npos && engine::ZipArchive::IsSafeEntryName(name);
}
}  // namespace

const std::vector<std::string>& ModuleLayout::ServerPlatforms() {
    static const std::vector<std::string> platforms = {"android", "ios", "win32", "unknow"};
    return platforms;
}

fs::path ModuleLayout::ServerFolder(const fs::path& root, const std::string& channel, const std::string& platform,
                                    const std::string& module) {
    const auto& platforms = ServerPlatforms();
    if (std::find(platforms.begin(), platforms.end(), platform) == platforms.end())
        throw std::invalid_argument("'" + platform + "' is not a server platform (android, ios, win32, unknow)");
    // The host reads the channel without the blanks around it, so a channel with them is never asked for.
    const bool blankEdged = !channel.empty() && (std::isspace(static_cast<unsigned char>(channel.front())) ||
                                                 std::isspace(static_cast<unsigned char>(channel.back())));
    if (!channel.empty() && (!IsOneSegment(channel) || blankEdged))
        throw std::invalid_argument("the channel '" + channel + "' is not one safe folder name without blanks around it");
    if (!IsOneSegment(module)) throw std::invalid_argument("the module '" + module + "' is not one safe folder name");
    // A package without a channel: the host asks for <platform>/<module>/ right below StreamingAssets/.
    if (channel.empty()) return root / "StreamingAssets" / platform / module;
    return root / "StreamingAssets" / channel / platform / module;
}

void ModuleLayout::Add(std::string path, std::vector<std::uint8_t> bytes) {
    if (!engine::ZipArchive::IsSafeEntryName(path) || path.find('|') != std::string::npos ||
        path.find('\n') != std::string::npos || path.find('\r') != std::string::npos)
        throw std::invalid_argument("cannot write '" + path + "': unsafe file name");
    if (path == kManifestName || path == kSignatureName)
        throw std::invalid_argument("cannot write '" + path + "': the name is reserved for the manifest");
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX))
        throw std::invalid_argument("cannot write '" + path + "': larger than 2 GiB");
    if (_files.contains(path)) throw std::invalid_argument("cannot write '" + path + "' twice");
    // A file cannot also be a folder of another file ("poker" and "poker/table.abpack").
    for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1))
        if (_files.contains(path.substr(0, slash)))
            throw std::invalid_argument("cannot write '" + path + "': '" + path.substr(0, slash) + "' is a file");
    const std::string folder = path + "/";
    if (auto it = _files.lower_bound(folder); it != _files.end() && it->first.starts_with(folder))
        throw std::invalid_argument("cannot write '" + path + "': it is the folder of '" + it->first + "'");
    _files.emplace(std::move(path), std::move(bytes));
}

void ModuleLayout::SetVersion(std::int64_t version) {
    // The host reads versions up to 2^53.
    if (version < 0 || version > (std::int64_t{1} << 53))
        throw std::invalid_argument("the manifest version must be from 1 to 2^53, not " + std::to_string(version));
    _version = version;
}

bool ModuleLayout::IsVersionLine(const std::string& line) { return line.rfind("#version", 0) == 0; }

std::string ModuleLayout::FilesTxt() const {
    std::string text = _version > 0 ? "#version " + std::to_string(_version) : std::string();
    for (const auto& [path, bytes] : _files) {
        if (!text.empty()) text += '\n';
        text += path + "|" + StringUtility::GetMd5Value(bytes, 0, static_cast<std::int32_t>(bytes.size())) + "|" +
                std::to_string(bytes.size());
    }
    return text;
}

void ModuleLayout::WriteTo(const fs::path& folder, const std::optional<std::vector<std::uint8_t>>& signature) const {
    // What an earlier run left: the paths of its files.txt.
    std::vector<std::string> stale;
    if (auto old = engine::ReadFileText(folder / kManifestName)) {
        std::istringstream lines(*old);
        for (std::string line; std::getline(lines, line);) {
            if (IsVersionLine(line)) continue;
            const std::string path = line.substr(0, line.find('|'));
            if (engine::ZipArchive::IsSafeEntryName(path) && !_files.contains(path)) stale.push_back(path);
        }
    }

    for (const auto& [path, bytes] : _files) engine::WriteFileAtomically(folder / path, bytes);
    const std::string manifest = FilesTxt();
    engine::WriteFileAtomically(folder / kManifestName,
                                {reinterpret_cast<const std::uint8_t*>(manifest.data()), manifest.size()});
    std::error_code ignored;
    if (signature) engine::WriteFileAtomically(folder / kSignatureName, *signature);
    else fs::remove(folder / kSignatureName, ignored);
    for (const auto& path : stale) fs::remove(folder / path, ignored);
}

}  // namespace thistle::pack
