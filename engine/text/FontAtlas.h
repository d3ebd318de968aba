#pragma once
// The glyph pictures of one font, at any sizes and styles, packed into one 8-bit coverage texture that
// the renderer samples. Glyphs go onto shelves (rows as tall as their tallest glyph), one pixel apart.
// A full atlas doubles, height and width in turn, up to its largest size; glyphs keep their pixel
// places when it grows. When it is full at its largest size, it starts again empty with the glyphs
// that the current layout asked for: the glyphs of earlier layouts are gone then, and version() has
// changed, which tells their owners to lay them out again.
//
// Main thread only (it renders with its Font).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/text/Font.h"

namespace engine {

class Texture2D;

class FontAtlas {
public:
    struct Key {
        char32_t code = 0;
        int size = 0;
        unsigned style = Font::kRegular;
        // The font the glyph comes from: the atlas's own (nullptr), or one of its fallbacks, whose
        // glyphs share this atlas so that a label draws from one texture.
        Font* font = nullptr;
        // `code` is the font's glyph index (from shaping), not a character.
        bool glyphIndex = false;
        constexpr bool operator==(const Key&) const = default;
    };

    struct Glyph {
        int x = 0, y = 0;           // top-left pixel in the atlas (rows from the top)
        int width = 0, height = 0;  // 0 for a glyph with nothing to draw
        int left = 0, top = 0;      // bearings, as in Font::Bitmap
        bool color = false;         // drawn in its own colours (an emoji), not in the label's
    };

    // `initialSize` and `maxSize` are widths and heights in pixels, each at least 16.
    explicit FontAtlas(Font& font, int initialSize = 256, int maxSize = 2048);
    ~FontAtlas();
    FontAtlas(FontAtlas&&) noexcept;

    // Puts every glyph of `keys` into the atlas (rendering those not yet there), restarting it once
    // when they do not fit beside the glyphs already in it. False when some do not fit even into an
    // empty atlas of the largest size: those are absent (Find gives nullptr), the others are there.
    bool Prepare(std::span<const Key> keys);
    const Glyph* Find(const Key& key) const;

    Font& font() const { return _font; }
    int width() const { return _width; }
    int height() const { return _height; }
    int maxSize() const { return _maxSize; }
    // width() × height() coverage bytes, rows from the top.
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    // Changes whenever the place of a glyph in texture coordinates changes: on growth and on restart.
    std::uint64_t version() const { return _version; }
    // Changes whenever the pixels change (a glyph added, growth, restart).
    // The atlas as a texture for the renderer: white with its coverage as alpha (colour glyphs in their
    // own colours), brought up to date with the pixels when they have changed since the last call.
    Texture2D& texture();
    int restarts() const { return _restarts; }
    std::size_t glyphCount() const { return _glyphs.size(); }

private:
    struct Shelf {
        int y = 0, height = 0, used = 0;
    };
    // The key as one number; false for a font the atlas has never held a glyph of (Find: absent).
    bool Pack(const Key& key, std::uint64_t& packed, bool add) const;
    // False when the glyph does not fit even after growing to the largest size.
    bool Add(const Key& key);
    bool Place(int width, int height, int& x, int& y);
    bool Grow();
    void Restart();

    Font& _font;
    int _maxSize;
    int _width, _height;
    std::vector<std::uint8_t> _pixels;
    std::vector<std::uint8_t> _rgb;  // three bytes a pixel once a colour glyph is in; white elsewhere
    mutable std::vector<const Font*> _fonts;  // the fallback fonts with glyphs here, by number (1 on)
    std::vector<Shelf> _shelves;
    int _nextShelfY = 0;
    std::unordered_map<std::uint64_t, Glyph> _glyphs;
    std::uint64_t _version = 0;
    std::uint64_t _revision = 0;
    std::unique_ptr<Texture2D> _texture;
    std::uint64_t _textureRevision = 0;
    int _restarts = 0;
};

}  // namespace engine
