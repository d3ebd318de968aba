#pragma once
// Finds fonts by name and keeps each one loaded with its glyph atlas. A name is found, in this order:
// as a known file (the default CJK font at its Debian path), as the name of a font file under the
// search folders without its extension ("DejaVuSans" for DejaVuSans.ttf), or as the family name of a
// face in one of those files ("DejaVu Sans"); names compare case-blind. No fontconfig: the folders are
// scanned directly, once per name. A name that nothing matches is a Font::LoadError that says where it
// looked.
//
// Every font the library loads falls back, for the characters it lacks, on the fallback fonts of its
// settings that are installed, in their order (Font::SetFallbacks): by default the colour emoji font
// (Debian's fonts-noto-color-emoji) and a CJK font that covers the extension planes (Noto Sans CJK SC,
// fonts-noto-cjk). A fallback that is not installed is left out.
//
// Shared() is the library of the labels (Text), main thread only.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/FontAtlas.h"

namespace engine {

class FontLibrary {
public:
    // The labels' default font: WenQuanYi Micro Hei, a sans-serif CJK font with Latin letters.
    static constexpr std::string_view kDefaultFont = "WenQuanYi Micro Hei";
    static constexpr std::string_view kDefaultFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr std::string_view kDefaultFontPackage = "fonts-wqy-microhei";

    struct Location {
        std::filesystem::path path;
        int faceIndex = 0;
    };

    struct Settings {
        // Names with a fixed place, tried before any search.
        std::vector<std::pair<std::string, Location>> knownFonts{
            {std::string(kDefaultFont), {std::filesystem::path(kDefaultFontPath), 0}}};
        std::vector<std::filesystem::path> searchFolders{"/usr/share/fonts"};
        std::vector<Location> fallbackFonts{
            {std::filesystem::path("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"), 0},
            {std::filesystem::path("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"), 2}};
        int atlasInitialSize = 256;
        int atlasMaxSize = 2048;
    };

    FontLibrary();
    explicit FontLibrary(Settings settings);
    static FontLibrary& Shared();

    // Adds a fixed place for the font `name`, tried after the places given before and before any
    // search (an installed copy of a font the system may lack, say). A name already resolved keeps its
    // place.
    void AddKnownFont(std::string name, Location location);

    // Where the font of that name is; throws Font::LoadError when nothing matches.
    Location Resolve(std::string_view name);
    // The atlas (and through it the font) of that name, loaded on first use. Throws Font::LoadError.
    FontAtlas& Atlas(std::string_view name);

private:
    struct Loaded {
        std::unique_ptr<Font> font;
        std::unique_ptr<FontAtlas> atlas;
    };
    std::vector<std::filesystem::path> FontFiles() const;
    // The fallback fonts that are installed, loaded on first use.
    std::vector<Font*> Fallbacks();

    Settings _settings;
    std::map<std::string, Location, std::less<>> _resolved;  // by lower-cased name
    std::map<std::string, Loaded, std::less<>> _loaded;
    std::vector<std::unique_ptr<Font>> _fallbacks;
    bool _fallbacksLoaded = false;
};

}  // namespace engine
