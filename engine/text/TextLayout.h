#pragma once
// A label's text laid out: one quad per visible glyph with its place in the label, its place in the
// font atlas and its colour, and the lines they sit on. TextGenerator makes it; the renderer turns the
// quads into vertices and samples the atlas's coverage.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/RectTransform.h"

namespace engine {

struct TextLayout {
    struct Glyph {
        // In the label's own space (pivot at the origin, y up): x, y the lower-left corner.
        Rect position;
        // In the atlas, as fractions of its width and height: x, y the top-left corner of the glyph's
        // picture, rows counted from the atlas's top row, so uv.y grows downwards while position.y
        // grows upwards. The top edge of `position` shows the row at uv.y.
        Rect uv;
        Color color;
        char32_t code = 0;
        std::size_t source = 0;  // byte offset of the character in the text
    };

    struct Line {
        std::size_t firstGlyph = 0, glyphCount = 0;  // the line's range in `glyphs`
        float x = 0;         // where the line starts, after alignment
        float baseline = 0;  // y of the baseline
        float width = 0;     // the sum of the advances (and kerning) of its characters, trailing spaces left out
        float height = 0;    // its line height, before lineSpacing
        float ascender = 0;  // from the baseline up to the top of its tallest size
    };

    // A place a text caret can stand on a line: before a character shown, or at the line's end.
    struct Caret {
        std::size_t source = 0;  // byte offset of the character after it (the text's size at its end)
        float x = 0;             // in the label's own space
        std::size_t line = 0;
    };

    std::vector<Glyph> glyphs;
    std::vector<Line> lines;
    // Line by line in text order; only when TextGenerationSettings::carets asks for them.
    std::vector<Caret> carets;
    int fontSize = 0;  // the size used (the best fit when that is on)
    // The atlas the uv rectangles refer to: its size and version when the layout was made. A layout
    // whose atlas version has changed since must be made again.
    int atlasWidth = 0, atlasHeight = 0;
    std::uint64_t atlasVersion = 0;
    bool truncated = false;      // lines were left out below the rectangle
    bool missingGlyphs = false;  // the atlas had no room for some glyphs even when emptied
};

}  // namespace engine
