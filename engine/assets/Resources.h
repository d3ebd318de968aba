#pragma once
// The application's built-in text, prefab and sound resources: files that ship in the packaged resources folder of the
// platform (Application::resourcesPath), named without their extension. On Android they are entries of
// the package file (a zip), elsewhere plain files. Main thread or any thread; nothing is cached.
//
//   Resources::LoadText("version")   // the text of <resources>/version.txt, or nullopt
//   Resources::LoadPrefab("UI/Toast")  // the template in <resources>/UI/Toast.prefab, or nullopt
//   Resources::LoadAudioClip("Sound/bg") // a clip of <resources>/Sound/bg.ogg, or nullptr

#include <cstdint>
#include <optional>
#include <string>
#include <span>
#include <string_view>

#include "engine/assets/Prefab.h"

namespace engine {

class AudioClip;

class Resources {
public:
    // Text resources are small; a larger file is refused as absent.
    static constexpr std::uint64_t kMaxTextSize = std::uint64_t{16} << 20;
    // The extensions tried, in this order.
    static constexpr std::string_view kTextExtensions[] = {".txt", ".json", ".xml", ".csv", ".bytes"};

    // The text of the resource `name` ("version", "config/channel"), or nullopt when there is none. A
    // name that is absolute, leaves the folder or carries a backslash or NUL is absent too.
    static std::optional<std::string> LoadText(std::string_view name);

    // The extensions of a prefab resource (a prefab JSON file), in the order tried.
    static constexpr std::string_view kPrefabExtensions[] = {".prefab", ".json"};
    // The prefab template of the resource `name` ("UI/Toast"), or nullopt when there is none (as for
    // LoadText). Throws SceneError, naming the resource, when the file is not a valid prefab.
    static std::optional<Prefab> LoadPrefab(std::string_view name);

    static constexpr std::string_view kAudioExtensions[] = {".wav", ".ogg"};
    static constexpr std::uint64_t kMaxAudioSize = std::uint64_t{64} << 20;
    // A clip of the sound resource `name`, made an asset of the current engine and named `name`, or
    // nullptr when there is none (as for LoadText). Throws AudioDecoder::DecodeError, naming the
    // resource, when the file is not a whole WAV or Ogg Vorbis sound. Main thread only.
    static AudioClip* LoadAudioClip(std::string_view name);

private:
    // The bytes of `name` with the first of `extensions` that exists, at most `limit` of them.
    static std::optional<std::string> Read(std::string_view name, std::span<const std::string_view> extensions,
                                           std::uint64_t limit = kMaxTextSize);
};

}  // namespace engine
