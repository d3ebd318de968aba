/*
 * Turns a font name into a loaded font with its atlas, doing the slow work once per name. Atlas is
 * the main way in: it asks Resolve for the file and face, loads the font, hands it the shared
 * fallback fonts and builds the atlas on it. Resolve and Atlas each keep their results in a map
 * under the lower-cased name, and nothing is opened before the first request.
 */
#include "engine/text/FontLibrary.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "engine/core/AsciiCase.h"

namespace engine {

FontLibrary::FontLibrary() : FontLibrary(Settings{}) {}

FontLibrary::FontLibrary(Settings settings) : _settings(std::move(settings)) {}

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library;
    return library;
}

// A folder that is missing or fails midway sets ec, which ends the scan of that folder only. The
// sort runs over all folders together, so path order, not the order of searchFolders, decides
// between two matches.
std::vector<std::filesystem::path> FontLibrary::FontFiles() const {
    std::vector<std::filesystem::path> files;
    for (const auto& folder : _settings.searchFolders) {
        std::error_code ec;
        auto it = std::filesystem::recursive_directory_iterator(
            folder, std::filesystem::directory_options::skip_permission_denied, ec);
        for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            std::error_code typeError;
            if (!it->is_regular_file(typeError)) continue;
            const std::string ext = ToLowerAscii(it->path().extension().string());
            if (ext == ".ttf" || ext == ".ttc" || ext == ".otf" || ext == ".otc") files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());  // the same choice on every run when two files match
    return files;
}

void FontLibrary::AddKnownFont(std::string name, Location location) {
    _settings.knownFonts.emplace_back(std::move(name), std::move(location));
}

// Only successes are remembered. A failed name is searched again at the next call, so it can still
// be found after AddKnownFont or an installation.
FontLibrary::Location FontLibrary::Resolve(std::string_view name) {
    const std::string key = ToLowerAscii(name);
    if (auto it = _resolved.find(key); it != _resolved.end()) return it->second;
    std::string tried;
    const auto remember = [&](Location location) { return _resolved.emplace(key, std::move(location)).first->second; };
    for (const auto& [known, location] : _settings.knownFonts) {
        if (ToLowerAscii(known) != key) continue;
        std::error_code ec;
        if (std::filesystem::is_regular_file(location.path, ec)) return remember(location);
        tried += "not at " + location.path.string() + ", ";
    }
    const std::vector<std::filesystem::path> files = FontFiles();
    // File names are compared first because that opens no font. A match here wins over a family
    // name in any file and means face 0.
    for (const auto& file : files)
        if (ToLowerAscii(file.stem().string()) == key) return remember({file, 0});
    for (const auto& file : files) {
        const int faces = Font::FaceCount(file);
        for (int face = 0; face < faces; ++face) {
            // The try sits inside the loop over faces, so one face that fails to load does not
            // hide the others in its file.
            try {
                if (ToLowerAscii(Font::Load(file, face)->familyName()) == key) return remember({file, face});
            } catch (const Font::LoadError&) {
                // A file that is not a usable font names nothing.
            }
        }
    }
    std::string folders;
    for (const auto& folder : _settings.searchFolders) folders += (folders.empty() ? "" : ", ") + folder.string();
    std::string message = "font \"" + std::string(name) + "\" not found: " + tried + "no font file under " +
                          (folders.empty() ? std::string("(no search folder)") : folders) +
                          " has that name or family name";
    if (key == ToLowerAscii(kDefaultFont))
        message += " (the Debian package " + std::string(kDefaultFontPackage) + " installs it)";
    throw Font::LoadError(message);
}

std::vector<Font*> FontLibrary::Fallbacks() {
    if (!_fallbacksLoaded) {
        // Set before loading, so fonts that fail to load are not tried again. The list is filled
        // just once, and the raw pointers returned below stay owned by _fallbacks.
        _fallbacksLoaded = true;
        for (const Location& location : _settings.fallbackFonts) {
            try {
                _fallbacks.push_back(Font::Load(location.path, location.faceIndex));
            } catch (const Font::LoadError&) {
                // Not installed here: the labels do without it.
            }
        }
    }
    std::vector<Font*> fonts;
    for (const auto& f : _fallbacks) fonts.push_back(f.get());
    return fonts;
}

// Entries go by the requested name, so asking for one font by its file name and by its family name
// loads it twice, with two atlases. The returned reference lasts as long as the library, since
// entries are not removed and std::map does not move them.
FontAtlas& FontLibrary::Atlas(std::string_view name) {
    const std::string key = ToLowerAscii(name);
    if (auto it = _loaded.find(key); it != _loaded.end()) return *it->second.atlas;
    const Location location = Resolve(name);
    Loaded loaded;
    loaded.font = Font::Load(location.path, location.faceIndex);
    loaded.font->SetFallbacks(Fallbacks());
    // The atlas keeps a reference to the font. The font lives on the heap, so moving Loaded into
    // the map leaves that reference valid.
    loaded.atlas = std::make_unique<FontAtlas>(*loaded.font, _settings.atlasInitialSize, _settings.atlasMaxSize);
    return *_loaded.emplace(key, std::move(loaded)).first->second.atlas;
}

}  // namespace engine
