#pragma once
// Lays out a label's text in its rectangle: markup (RichText) when rich text is on, lines broken at
// spaces, between CJK characters (not before closing or after opening punctuation) and at "\n", a word
// wider than the rectangle broken between characters, alignment, truncation, line spacing and best
// fit. The text is UTF-8; damaged bytes show as U+FFFD. Carriage returns and other control characters
// are left out, a tab is a space; variation selectors and zero-width joiners take no room and draw
// nothing. A character the font lacks comes from the first of its fallbacks that has it
// (Font::FontFor), in that font's advance; a colour glyph keeps its own colours. Line heights are those
// of the label's font.
//
// Lines stack from the top of their block down; a line is as tall as the tallest size on it
// (Font::LineMetrics::lineHeight), the distance from one line's top to the next is that height times
// lineSpacing, and the block is as tall as those distances and the last line's height. With
// VerticalWrapMode::Truncate, lines are kept while the block fits the rectangle's height: a label too
// low for its first line shows nothing.
//
// Positions are in the label's space with pivot at the origin and y up; a glyph's quad is set on
// whole pixels, the pen moves in fractions of a pixel.

#include <string_view>

#include "engine/text/Font.h"
#include "engine/text/FontAtlas.h"
#include "engine/text/TextGenerationSettings.h"
#include "engine/text/TextLayout.h"

namespace engine {

class TextGenerator {
public:
    // Lays out `text` and puts its glyphs into `atlas` (rendering those not yet there).
    static TextLayout Generate(std::string_view text, const TextGenerationSettings& settings, FontAtlas& atlas);
    // Whether the text fits the rectangle at `fontSize`: no line left out below it (whatever the
    // vertical overflow), none wider than it, no word broken. Best fit takes the largest such size.
    static bool Fits(std::string_view text, const TextGenerationSettings& settings, Font& font, int fontSize);
    // The size that Generate would use.
    static int ChosenSize(std::string_view text, const TextGenerationSettings& settings, Font& font);
    // The size of the block Generate would lay out (its widest line, and the height of the lines it
    // keeps), without putting glyphs into an atlas; an empty text measures 0 x 0.
    static Vector2 Measure(std::string_view text, const TextGenerationSettings& settings, Font& font);
};

}  // namespace engine
