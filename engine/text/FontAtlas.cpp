/*
 * Renders glyphs on demand and packs them into one coverage image, with an RGB image beside it
 * once a colour glyph arrives. Prepare drives the work: Find looks a key up, and for a missing one
 * Add renders the glyph, gets a spot from Place, copies the pixels and records it. Place calls
 * Grow when no shelf has room, and Prepare calls Restart when growing no longer helps. Add, Grow
 * and Restart raise _revision, which tells texture() that its copy is stale.
 */
#include "engine/text/FontAtlas.h"

#include "engine/image/Texture2D.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace engine {

namespace {
constexpr int kPadding = 1;  // empty pixels right of and below every glyph, so samples do not bleed
}

FontAtlas::FontAtlas(Font& font, int initialSize, int maxSize)
    : _font(font), _maxSize(maxSize), _width(initialSize), _height(initialSize) {
    if (initialSize < 16 || maxSize < initialSize)
        throw std::invalid_argument("a font atlas needs 16 <= initial size <= largest size");
    _pixels.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), 0);
}

// Bits 0 to 20 hold the code, 21 to 39 the size, 40 to 47 the style, 48 to 55 the font number and
// 56 the glyph index flag; keys stay distinct while each field keeps to its range. 'A' (65) at
// size 32 and style 0 in the atlas's own font gives 65 + 32 * 2097152 = 67108929. Font number 0 is
// the atlas's own font, whether the key holds null or its address.
bool FontAtlas::Pack(const Key& key, std::uint64_t& packed, bool add) const {
    std::uint64_t font = 0;
    if (key.font && key.font != &_font) {
        auto it = std::find(_fonts.begin(), _fonts.end(), key.font);
        if (it == _fonts.end()) {
            if (!add) return false;
            _fonts.push_back(key.font);
            it = _fonts.end() - 1;
        }
        font = static_cast<std::uint64_t>(it - _fonts.begin()) + 1;
    }
    packed = static_cast<std::uint64_t>(key.code) | static_cast<std::uint64_t>(key.size) << 21 |
             static_cast<std::uint64_t>(key.style) << 40 | font << 48 | static_cast<std::uint64_t>(key.glyphIndex) << 56;
    return true;
}

// The pointer outlives later additions, since unordered_map does not move its elements, but not a
// Restart, which clears the map.
const FontAtlas::Glyph* FontAtlas::Find(const Key& key) const {
    std::uint64_t packed;
    if (!Pack(key, packed, false)) return nullptr;
    auto it = _glyphs.find(packed);
    return it == _glyphs.end() ? nullptr : &it->second;
}

bool FontAtlas::Prepare(std::span<const Key> keys) {
    bool all = true;
    for (const Key& key : keys)
        if (!Find(key) && !Add(key)) all = false;
    if (all) return true;
    // Add fails only once the atlas has its largest size on both sides, so emptying it is the one
    // way left to gain room. That drops the glyphs the first pass placed too, hence the second
    // pass over all keys.
    Restart();
    all = true;
    for (const Key& key : keys)
        if (!Find(key) && !Add(key)) all = false;
    return all;
}

bool FontAtlas::Add(const Key& key) {
    Font& font = key.font ? *key.font : _font;
    const Font::Bitmap bitmap =
        key.glyphIndex ? font.RenderGlyph(key.code, key.size, key.style) : font.Render(key.code, key.size, key.style);
    Glyph glyph;
    glyph.left = bitmap.left;
    glyph.top = bitmap.top;
    glyph.color = !bitmap.color.empty();
    // A glyph without pixels takes no room but is still recorded below, so the next Prepare finds
    // it and does not render it again.
    if (bitmap.width > 0 && bitmap.height > 0) {
        if (!Place(bitmap.width + kPadding, bitmap.height + kPadding, glyph.x, glyph.y)) return false;
        glyph.width = bitmap.width;
        glyph.height = bitmap.height;
        // Place may have grown the atlas, so _pixels and _width must be read after it, not before.
        for (int row = 0; row < bitmap.height; ++row)
            std::memcpy(_pixels.data() + static_cast<std::size_t>(glyph.y + row) * static_cast<std::size_t>(_width) +
                            static_cast<std::size_t>(glyph.x),
                        bitmap.coverage.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(bitmap.width),
                        static_cast<std::size_t>(bitmap.width));
        if (glyph.color) {
            // White, so that the glyphs packed earlier without colour still come out white in
            // texture().
            if (_rgb.empty()) _rgb.assign(_pixels.size() * 3, 255);
            for (int row = 0; row < bitmap.height; ++row)
                for (int x = 0; x < bitmap.width; ++x) {
                    const std::uint8_t* from = bitmap.color.data() + (static_cast<std::size_t>(row) * bitmap.width + x) * 4;
                    std::uint8_t* to = _rgb.data() + (static_cast<std::size_t>(glyph.y + row) * _width + glyph.x + x) * 3;
                    to[0] = from[0];
                    to[1] = from[1];
                    to[2] = from[2];
                }
        }
    }
    std::uint64_t packed;
    Pack(key, packed, true);
    _glyphs.emplace(packed, glyph);
    ++_revision;
    return true;
}

// Sizes include the padding. A height of 20 first looks for shelves 20 to 30 high (30 * 2 <= 20 *
// 3); a shelf of 31 is taken only when no new one can be opened. Each turn of the loop returns or
// enlarges the atlas, so it ends.
bool FontAtlas::Place(int width, int height, int& x, int& y) {
    for (;;) {
        // The lowest shelf that takes the glyph without wasting more than a third of its height.
        Shelf* best = nullptr;
        for (Shelf& shelf : _shelves)
            if (shelf.height >= height && shelf.height * 2 <= height * 3 && shelf.used + width <= _width &&
                (!best || shelf.height < best->height))
                best = &shelf;
        if (!best && width <= _width && _nextShelfY + height <= _height) {
            _shelves.push_back({_nextShelfY, height, 0});
            _nextShelfY += height;
            best = &_shelves.back();
        }
        // Failing that, any shelf tall enough.
        if (!best)
            for (Shelf& shelf : _shelves)
                if (shelf.height >= height && shelf.used + width <= _width) {
                    best = &shelf;
                    break;
                }
        if (best) {
            x = best->used;
            y = best->y;
            best->used += width;
            return true;
        }
        if (!Grow()) return false;
    }
}

bool FontAtlas::Grow() {
    if (_width >= _maxSize && _height >= _maxSize) return false;
    // One side grows per call, the width first: 256 x 256 becomes 512 x 256, then 512 x 512. The
    // last step is cut to the limit, so with a largest size of 1000, 512 becomes 1000.
    const int newWidth = _height >= _width && _width < _maxSize ? std::min(_width * 2, _maxSize) : _width;
    const int newHeight = newWidth == _width ? std::min(_height * 2, _maxSize) : _height;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight), 0);
    // Copied row by row because a new width changes where each row starts. The shelves need no
    // update: a wider atlas just leaves them more room on the right.
    for (int row = 0; row < _height; ++row)
        std::memcpy(pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(newWidth),
                    _pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(_width),
                    static_cast<std::size_t>(_width));
    if (!_rgb.empty()) {
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(newWidth) * static_cast<std::size_t>(newHeight) * 3, 255);
        for (int row = 0; row < _height; ++row)
            std::memcpy(rgb.data() + static_cast<std::size_t>(row) * newWidth * 3,
                        _rgb.data() + static_cast<std::size_t>(row) * _width * 3, static_cast<std::size_t>(_width) * 3);
        _rgb = std::move(rgb);
    }
    _pixels = std::move(pixels);
    _width = newWidth;
    _height = newHeight;
    ++_version;
    ++_revision;
    return true;
}

// Width and height stay as they are, and _fonts keeps its numbering. An empty _rgb makes Add start
// a fresh white one at the next colour glyph.
void FontAtlas::Restart() {
    std::fill(_pixels.begin(), _pixels.end(), 0);
    _rgb.clear();
    _shelves.clear();
    _nextShelfY = 0;
    _glyphs.clear();
    ++_version;
    ++_revision;
    ++_restarts;
}

// Defaulted here, where Texture2D is a complete type, because the unique_ptr member must be able
// to delete it.
FontAtlas::~FontAtlas() = default;
FontAtlas::FontAtlas(FontAtlas&&) noexcept = default;

Texture2D& FontAtlas::texture() {
    if (_texture && _textureRevision == _revision && _texture->width() == _width && _texture->height() == _height)
        return *_texture;
    // A change of size replaces the texture object, which ends references handed out before; other
    // changes refill the same object.
    if (!_texture || _texture->width() != _width || _texture->height() != _height)
        _texture = std::make_unique<Texture2D>(_width, _height, TextureFormat::RGBA32, "font atlas");
    // White, the coverage as alpha; the texture's bytes run from the top row, as the atlas's do.
    std::vector<std::uint8_t> rgba(_pixels.size() * 4, 255);
    for (std::size_t i = 0; i < _pixels.size(); ++i) rgba[i * 4 + 3] = _pixels[i];
    if (!_rgb.empty())
        for (std::size_t i = 0; i < _pixels.size(); ++i) std::memcpy(&rgba[i * 4], &_rgb[i * 3], 3);
    _texture->LoadRawTextureData(std::move(rgba));
    _texture->Apply();
    _textureRevision = _revision;
    return *_texture;
}

}  // namespace engine
