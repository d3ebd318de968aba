#include "engine/assets/Resources.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/io/FileRead.h"
#include "engine/assets/Prefab.h"
#include "engine/io/ZipArchive.h"

namespace engine {

namespace {
constexpr std::string_view kJarPrefix = "jar:file://";
}  // namespace

std::optional<std::string> Resources::LoadText(std::string_view name) { return Read(name, kTextExtensions); }

std::optional<Prefab> Resources::LoadPrefab(std::string_view name) {
    const std::optional<std::string> text = Read(name, kPrefabExtensions);
    if (!text) return std::nullopt;
    return Prefab::FromText(*text, "resource " + std::string(name));
}

AudioClip* Resources::LoadAudioClip(std::string_view name) {
    const std::optional<std::string> bytes = Read(name, kAudioExtensions, kMaxAudioSize);
    if (!bytes) return nullptr;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    std::unique_ptr<AudioClip> clip;
    try {
        clip = AudioClip::FromFile(std::span<const std::uint8_t>(data, bytes->size()), std::string(name));
    } catch (const AudioDecoder::DecodeError& e) {
        throw AudioDecoder::DecodeError("sound resource " + std::string(name) + ": " + e.what());
    }
    return &Engine::Current().AddAsset(std::move(clip));
}

std::optional<std::string> Resources::Read(std::string_view name, std::span<const std::string_view> extensions,
                                           std::uint64_t limit) {
    if (!ZipArchive::IsSafeEntryName(name)) return std::nullopt;
    const std::string folder = Application::resourcesPath();
    if (folder.starts_with(kJarPrefix)) {
        const std::size_t bang = folder.find("!/");
        const std::string package = folder.substr(kJarPrefix.size(), bang - kJarPrefix.size());
        const std::string inner = folder.substr(bang + 2);
        try {
            const ZipArchive zip = ZipArchive::FromFile(package);
            for (std::string_view ext : extensions) {
                const std::string entry = inner + "/" + std::string(name) + std::string(ext);
                if (!zip.Contains(entry)) continue;
                const auto bytes = zip.Read(entry, limit);
                return std::string(bytes.begin(), bytes.end());
            }
        } catch (const ZipError&) {
            // A missing or damaged package holds no resources.
        }
        return std::nullopt;
    }
    for (std::string_view ext : extensions) {
        const std::string path = folder + "/" + std::string(name) + std::string(ext);
        if (auto text = ReadFileText(path, nullptr, FileReadLimit{limit})) return text;
    }
    return std::nullopt;
}

}  // namespace engine
