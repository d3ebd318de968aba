#include "engine/Resources.h"

#include "engine/Application.h"
#include "engine/FileRead.h"
#include "engine/ZipArchive.h"

namespace engine {

namespace {
constexpr std::string_view kJarPrefix = "jar:file://";
}  // namespace

std::optional<std::string> Resources::LoadText(std::string_view name) {
    if (!ZipArchive::IsSafeEntryName(name)) return std::nullopt;
    const std::string folder = Application::resourcesPath();
    if (folder.starts_with(kJarPrefix)) {
        const std::size_t bang = folder.find("!/");
        const std::string package = folder.substr(kJarPrefix.size(), bang - kJarPrefix.size());
        const std::string inner = folder.substr(bang + 2);
        try {
            const ZipArchive zip = ZipArchive::FromFile(package);
            for (std::string_view ext : kTextExtensions) {
                const std::string entry = inner + "/" + std::string(name) + std::string(ext);
                if (!zip.Contains(entry)) continue;
                const auto bytes = zip.Read(entry, kMaxTextSize);
                return std::string(bytes.begin(), bytes.end());
            }
        } catch (const ZipError&) {
            // A missing or damaged package holds no resources.
        }
        return std::nullopt;
    }
    for (std::string_view ext : kTextExtensions) {
        const std::string path = folder + "/" + std::string(name) + std::string(ext);
        if (auto text = ReadFileText(path, nullptr, FileReadLimit{kMaxTextSize})) return text;
    }
    return std::nullopt;
}

}  // namespace engine
