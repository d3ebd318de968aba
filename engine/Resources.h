#pragma once
// The application's built-in text resources: files that ship in the packaged resources folder of the
// platform (Application::resourcesPath), named without their extension. On Android they are entries of
// the package file (a zip), elsewhere plain files. Main thread or any thread; nothing is cached.
//
//   Resources::LoadText("version")   // the text of <resources>/version.txt, or nullopt

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    // Text resources are small; a larger file is refused as absent.
    static constexpr std::uint64_t kMaxTextSize = std::uint64_t{16} << 20;
    // The extensions tried, in this order.
    static constexpr std::string_view kTextExtensions[] = {".txt", ".json", ".xml", ".csv", ".bytes"};

    // The text of the resource `name` ("version", "config/channel"), or nullopt when there is none. A
    // name that is absolute, leaves the folder or carries a backslash or NUL is absent too.
    static std::optional<std::string> LoadText(std::string_view name);
};

}  // namespace engine
