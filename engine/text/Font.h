#pragma once
// One face of a font file, read with FreeType 2: its line metrics, the advances and kerning of its
// glyphs at any pixel size, and glyph pictures as 8-bit coverage for the glyph atlas (FontAtlas).
//
// Advances and line metrics are the font's design values scaled to the size, without hinting, so a
// line set at twice the size is exactly twice as wide; that keeps layout at different sizes (best fit)
// consistent. Bold and italic are made from the regular outlines: bold thickens them by a 24th of the
// size and widens the advance by as much, italic slants them.
//
// A colour font made of bitmaps at fixed sizes (the emoji font) is read too: its glyphs come in colour,
// scaled from its bitmaps to the size asked for (Bitmap::color).
//
// A font can have a chain of fallback fonts (SetFallbacks): FontFor(code) is the first font of the
// chain, itself first, that has a glyph for the character, so that a label shows emoji and rare CJK
// characters that its own font lacks.
//
// A Font owns its FreeType library instance, so fonts are independent of each other; each one is used
// by one thread at a time (the main thread, for the labels). Sizes are clamped to 1..kMaxPixelSize.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Font {
public:
    static constexpr int kMaxPixelSize = 300;
    enum Style : unsigned { kRegular = 0, kBold = 1, kItalic = 2 };

    class LoadError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    struct LineMetrics {
        float ascender = 0;   // from the baseline up to the top of the tallest glyphs
        float descender = 0;  // from the baseline down, a positive number
        float lineHeight = 0; // from one baseline to the next
    };

    // One glyph of a shaped run of text (Shape), in pixels at the size asked for.
    struct ShapedGlyph {
        unsigned glyph = 0;    // the font's glyph index
        unsigned cluster = 0;  // the index, in the run, of the first character it stands for
        float advance = 0;     // how far it moves the pen (kerning included)
        float xOffset = 0, yOffset = 0;  // where it is drawn from the pen (a combining mark above its base)
    };

    struct Bitmap {
        int width = 0, height = 0;
        int left = 0;  // from the pen position to the left edge
        int top = 0;   // from the baseline up to the top row
        std::vector<std::uint8_t> coverage;  // rows from the top, one byte a pixel
        // For a glyph in colour: straight RGBA, four bytes a pixel (coverage is its alpha); else empty.
        std::vector<std::uint8_t> color;
    };

    // Loads face `faceIndex` of the file. Throws LoadError naming the file when it is absent or not a
    // font FreeType reads.
    static std::unique_ptr<Font> Load(const std::filesystem::path& path, int faceIndex = 0);
    // The number of faces in a font file (a collection has several), 0 when it is not a font.
    static int FaceCount(const std::filesystem::path& path);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::filesystem::path& path() const { return _path; }
    const std::string& familyName() const { return _familyName; }
    bool HasGlyph(char32_t code);
    // Whether the font's glyphs are colour bitmaps.
    bool HasColor() const { return _strike > 0; }
    // The fonts tried, in order, after this one for a character it lacks (not owned; they must outlive
    // this font).
    void SetFallbacks(std::vector<Font*> fallbacks) { _fallbacks = std::move(fallbacks); }
    const std::vector<Font*>& fallbacks() const { return _fallbacks; }
    // This font when it has a glyph for `code`, else the first fallback that has one, else this font.
    Font& FontFor(char32_t code);
    // Whether the font has a kerning table; without one Kerning is always 0.
    bool HasKerning() const;

    LineMetrics Line(int size) const;
    float Advance(char32_t code, int size, unsigned style = kRegular);
    // The adjustment of the pen between `left` and `right`, usually negative.
    float Kerning(char32_t left, char32_t right, int size);
    // The glyph's coverage at `size`; an empty bitmap for a glyph with nothing to draw (a space).
    Bitmap Render(char32_t code, int size, unsigned style = kRegular);
    // The same by glyph index (as Shape gives them).
    Bitmap RenderGlyph(unsigned glyph, int size, unsigned style = kRegular);
    // Shapes `run` (characters all in this font) with HarfBuzz: its glyphs in visual order with their
    // clusters, kerning, ligatures, combining marks placed on their bases and variation selectors
    // applied. Results are kept, so that shaping the same run again costs a look-up.
    const std::vector<ShapedGlyph>& Shape(std::u32string_view run, int size, unsigned style = kRegular);

private:
    struct Handles;
    Font(std::filesystem::path path, std::unique_ptr<Handles> handles);
    unsigned GlyphIndex(char32_t code);
    static int Clamp(int size);

    std::filesystem::path _path;
    std::unique_ptr<Handles> _ft;
    std::string _familyName;
    float _unitsPerEm = 1;
    float _ascender = 0, _descender = 0, _height = 0;  // design units
    int _pixelSize = 0;  // the size last set on the face, for rendering
    std::unordered_map<char32_t, unsigned> _glyphIndex;
    std::unordered_map<unsigned, long> _advance;  // design units, by glyph index
    int _strike = 0;  // the pixel size of a colour font's bitmaps; 0 for an outline font
    std::vector<Font*> _fallbacks;
    std::unordered_map<char32_t, Font*> _fontFor;
    std::unordered_map<std::u32string, std::vector<ShapedGlyph>> _shaped;  // by size, style and run
    std::u32string _shapeKey;
};

}  // namespace engine
