/*
 * Checks how text becomes positioned glyphs: line breaking, alignment, truncation, best-fit
 * sizing, markup, damaged input, atlas pictures and shaping. Most tests pass text and settings to
 * TextGenerator::Generate, which fills a FontAtlas and returns a TextLayout of lines and glyphs.
 * Expected widths and heights come from the font's own metrics rather than fixed numbers, so they
 * follow the font in use. The uv rectangles refer to the atlas as it was at the layout's
 * atlasVersion, which is why tests that read pixels use the atlas right after generating.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/FontAtlas.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextGenerator.h"
#include "engine/core/Utf8Decoder.h"
#include "tests/engine/image/MediaFiles.h"  // stb_image_write

namespace {

using engine::Font;
using engine::FontAtlas;
using engine::HorizontalWrapMode;
using engine::Rect;
using engine::TextAnchor;
using engine::TextGenerationSettings;
using engine::TextGenerator;
using engine::TextLayout;
using engine::VerticalWrapMode;

class TextGeneratorTest : public ::testing::Test {
protected:
    // Must stay declared before the atlas: members are built in declaration order, and the atlas
    // is constructed from *font.
    std::unique_ptr<Font> font = Font::Load(std::string(engine::FontLibrary::kDefaultFontPath));
    FontAtlas atlas{*font, 256, 2048};

    static TextGenerationSettings Settings(float width, float height, int size = 20) {
        TextGenerationSettings s;
        // The rectangle is centred on the origin with y pointing up, so a height of 100 spans -50
        // to 50 and the first line starts near the top at 50.
        s.rect = {-width / 2, -height / 2, width, height};
        s.fontSize = size;
        return s;
    }

    // Adds plain advances and no kerning, so it predicts a line's width only for text whose
    // characters do not kern in this font.
    float Width(std::u32string_view text, int size) {
        float w = 0;
        for (char32_t c : text) w += font->Advance(c, size);
        return w;
    }

    // The characters of each line, taken from the text through the glyphs' byte offsets.
    static std::vector<std::string> LineTexts(const TextLayout& layout, const std::string& text) {
        std::vector<std::string> lines;
        for (const auto& line : layout.lines) {
            std::string chars;
            // Characters without a quad, such as spaces, have no glyph and drop out of the result:
            // a line holding "abc abc" reads "abcabc".
            for (std::size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
                // The start is saved first because Next moves pos past the character. The
                // difference is its length in bytes, which is more than one for CJK text.
                std::size_t pos = layout.glyphs[g].source, start = pos;
                engine::Utf8Decoder::Next(text, pos);
                chars += text.substr(start, pos - start);
            }
            lines.push_back(chars);
        }
        return lines;
    }
};

TEST_F(TextGeneratorTest, LineWidthIsTheSumOfTheAdvances) {
    const std::string text = "Hello 版本 1.0.0";
    auto s = Settings(100, 100);
    // Without this the text could wrap at the 100 pixel width, and the single-line sum below would
    // not hold.
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    const TextLayout layout = TextGenerator::Generate(text, s, atlas);
    // An ASSERT rather than an EXPECT, because the next line indexes lines[0].
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_NEAR(layout.lines[0].width, Width(U"Hello 版本 1.0.0", 20), 0.001);
    EXPECT_EQ(layout.glyphs.size(), 12u);  // the two spaces have no quad
    EXPECT_EQ(layout.fontSize, 20);
    for (std::size_t i = 1; i < layout.glyphs.size(); ++i)
        EXPECT_GT(layout.glyphs[i].position.x, layout.glyphs[i - 1].position.x);
}

TEST_F(TextGeneratorTest, KerningNarrowsTheLineWhenTheFontHasIt) {
    auto latin = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    FontAtlas latinAtlas(*latin);
    auto s = Settings(500, 100);
    const TextLayout layout = TextGenerator::Generate("AVA", s, latinAtlas);
    const float advances = latin->Advance('A', 20) * 2 + latin->Advance('V', 20);
    // Three letters have two neighbouring pairs, AV and VA, and each adds its own kerning.
    const float kerning = latin->Kerning('A', 'V', 20) + latin->Kerning('V', 'A', 20);
    // Guards the test itself: with zero kerning the width check would pass even if the layout
    // ignored kerning.
    ASSERT_LT(kerning, 0);
    EXPECT_NEAR(layout.lines[0].width, advances + kerning, 0.001);
}

TEST_F(TextGeneratorTest, LatinWrapsAtSpacesAtTheRectangleWidth) {
    const std::string text = "abc abc abc";
    // This is the boundary case: a line exactly as wide as the rectangle must still fit, while
    // half a pixel less moves the second word down and gives three lines.
    const float exact = Width(U"abc abc", 20);
    struct Case {
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {exact, {"abcabc", "abc"}},
        {exact - 0.5f, {"abc", "abc", "abc"}},
        {Width(U"abc abc abc", 20), {"abcabcabc"}},
    };
    for (const Case& c : cases) {
        const TextLayout layout = TextGenerator::Generate(text, Settings(c.width, 500), atlas);
        EXPECT_EQ(LineTexts(layout, text), c.lines) << c.width;
        // The small tolerance absorbs float rounding when advances are added up.
        for (const auto& line : layout.lines) EXPECT_LE(line.width, c.width + 0.001);
    }
    // Trailing spaces at a break take no width.
    const TextLayout spaced = TextGenerator::Generate("aaa    bbb", Settings(Width(U"aaa  ", 20), 500), atlas);
    // The rectangle holds "aaa" and two spaces, but four follow. The surplus spaces neither start
    // a line of their own nor count in the width.
    ASSERT_EQ(spaced.lines.size(), 2u);
    EXPECT_NEAR(spaced.lines[0].width, Width(U"aaa", 20), 0.001);
}

TEST_F(TextGeneratorTest, CjkWrapsBetweenAnyTwoCharactersButNotBeforeClosingPunctuation) {
    const std::string text = "一二三四五六七";
    // Five pixels of slack are too few for a third character, so seven characters fall into lines
    // of 2, 2, 2 and 1.
    const TextLayout layout = TextGenerator::Generate(text, Settings(Width(U"一二", 20) + 5, 500), atlas);
    EXPECT_EQ(LineTexts(layout, text), (std::vector<std::string>{"一二", "三四", "五六", "七"}));
    const std::string punctuated = "一二。三";
    const TextLayout kept = TextGenerator::Generate(punctuated, Settings(Width(U"一二", 20), 500), atlas);
    // The first two characters fill the width, but then the full stop would begin the next line.
    // The second character moves down with it, leaving one alone on the first line.
    EXPECT_EQ(LineTexts(kept, punctuated), (std::vector<std::string>{"一", "二。", "三"}));
    const std::string mixed = "版本version";
    const TextLayout mixedLayout = TextGenerator::Generate(mixed, Settings(Width(U"版本vers", 20), 500), atlas);
    // A break is allowed between a CJK character and a Latin letter, but not inside "version",
    // which moves down whole because it fits on a line of its own.
    EXPECT_EQ(LineTexts(mixedLayout, mixed), (std::vector<std::string>{"版本", "version"}));
}

TEST_F(TextGeneratorTest, AWordWiderThanTheRectangleBreaksBetweenCharacters) {
    const std::string text = "abcdefgh";
    auto s = Settings(Width(U"abc", 20) + 1, 500);
    const TextLayout layout = TextGenerator::Generate(text, s, atlas);
    EXPECT_EQ(LineTexts(layout, text), (std::vector<std::string>{"abc", "def", "gh"}));
    // Breaking inside a word makes each line narrow enough, yet Fits still says no. Best fit
    // therefore treats a size that splits a word as too large.
    EXPECT_FALSE(TextGenerator::Fits(text, s, *font, 20));
}

TEST_F(TextGeneratorTest, NewlinesBreakLinesAndEmptyLinesKeepTheirHeight) {
    const std::string text = "a\n\nb\r\n";
    auto s = Settings(500, 500);
    const TextLayout layout = TextGenerator::Generate(text, s, atlas);
    // The \r\n pair counts as one break, and the newline at the end opens a fourth, empty line.
    ASSERT_EQ(layout.lines.size(), 4u);
    EXPECT_EQ(LineTexts(layout, text), (std::vector<std::string>{"a", "", "b", ""}));
    const float height = font->Line(20).lineHeight;
    EXPECT_NEAR(layout.lines[0].baseline - layout.lines[2].baseline, 2 * height, 0.001);
}

TEST_F(TextGeneratorTest, AlignmentPlacesTheLinesInTheRectangle) {
    const Rect r{-60, -30, 120, 60};
    const float width = Width(U"版本", 20);
    const Font::LineMetrics metrics = font->Line(20);
    // The expected left edge and top of the line. For this rectangle the top is 30 for upper
    // anchors, half a line height above 0 for middle ones, and one line height above -30 for lower
    // ones.
    struct Case {
        TextAnchor anchor;
        float x, top;
    } cases[] = {
        {TextAnchor::UpperLeft, r.x, r.y + r.height},
        {TextAnchor::UpperCenter, r.x + (r.width - width) / 2, r.y + r.height},
        {TextAnchor::UpperRight, r.x + r.width - width, r.y + r.height},
        {TextAnchor::MiddleLeft, r.x, r.y + r.height / 2 + metrics.lineHeight / 2},
        {TextAnchor::MiddleCenter, r.x + (r.width - width) / 2, r.y + r.height / 2 + metrics.lineHeight / 2},
        {TextAnchor::MiddleRight, r.x + r.width - width, r.y + r.height / 2 + metrics.lineHeight / 2},
        {TextAnchor::LowerLeft, r.x, r.y + metrics.lineHeight},
        {TextAnchor::LowerCenter, r.x + (r.width - width) / 2, r.y + metrics.lineHeight},
        {TextAnchor::LowerRight, r.x + r.width - width, r.y + metrics.lineHeight},
    };
    for (const Case& c : cases) {
        TextGenerationSettings s;
        s.rect = r;
        s.fontSize = 20;
        s.alignment = c.anchor;
        const TextLayout layout = TextGenerator::Generate("版本", s, atlas);
        ASSERT_EQ(layout.lines.size(), 1u);
        EXPECT_NEAR(layout.lines[0].x, c.x, 0.001) << static_cast<int>(c.anchor);
        // The line's top is its baseline plus the ascender, since y points up.
        EXPECT_NEAR(layout.lines[0].baseline + metrics.ascender, c.top, 0.001) << static_cast<int>(c.anchor);
        // The glyphs lie inside the rectangle, give or take a pixel of rounding.
        for (const auto& g : layout.glyphs) {
            EXPECT_GE(g.position.x, r.x - 1);
            EXPECT_LE(g.position.x + g.position.width, r.x + r.width + 1);
            EXPECT_GE(g.position.y, r.y - 1);
            EXPECT_LE(g.position.y + g.position.height, r.y + r.height + 1);
        }
    }
}

TEST_F(TextGeneratorTest, TruncateLeavesOutLinesBelowTheRectangleAndSpacingMovesBaselines) {
    const float lineHeight = font->Line(20).lineHeight;
    // Two and a half line heights hold two whole lines. The third would stick out at the bottom,
    // so it is dropped entirely rather than cut.
    auto s = Settings(500, lineHeight * 2.5f);
    const std::string text = "1\n2\n3\n4";
    const TextLayout truncated = TextGenerator::Generate(text, s, atlas);
    EXPECT_EQ(LineTexts(truncated, text), (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(truncated.truncated);
    // Overflow keeps the lines that do not fit, so nothing counts as truncated although the
    // rectangle is unchanged.
    s.verticalOverflow = VerticalWrapMode::Overflow;
    const TextLayout all = TextGenerator::Generate(text, s, atlas);
    EXPECT_EQ(all.lines.size(), 4u);
    EXPECT_FALSE(all.truncated);
    s.lineSpacing = 1.5f;
    const TextLayout spaced = TextGenerator::Generate(text, s, atlas);
    // Spacing scales the step from baseline to baseline: at 1.5 the second line sits one and a
    // half line heights below the first.
    EXPECT_NEAR(spaced.lines[0].baseline - spaced.lines[1].baseline, lineHeight * 1.5f, 0.001);
    // Too low for even one line: nothing shows.
    auto low = Settings(500, lineHeight - 1);
    EXPECT_TRUE(TextGenerator::Generate("x", low, atlas).lines.empty());
}

TEST_F(TextGeneratorTest, BestFitPicksTheLargestSizeThatFits) {
    struct Case {
        const char* text;
        float width, height;
        int min, max;
        HorizontalWrapMode wrap;
    } cases[] = {
        {"正在尝试重新检测资源...", 200, 60, 10, 40, HorizontalWrapMode::Wrap},
        {"正在尝试重新检测资源...", 200, 60, 10, 40, HorizontalWrapMode::Overflow},
        {"Version 1.0.0 is ready to download", 160, 90, 6, 80, HorizontalWrapMode::Wrap},
        {"<size=30>big</size> and small", 150, 80, 4, 60, HorizontalWrapMode::Wrap},
        {"<b>粗体</b> and <i>italic</i>\n第二行", 120, 100, 8, 50, HorizontalWrapMode::Wrap},
        {"doesnotfitatall", 10, 10, 12, 30, HorizontalWrapMode::Wrap},
        {"", 50, 50, 10, 40, HorizontalWrapMode::Wrap},
    };
    for (const Case& c : cases) {
        auto s = Settings(c.width, c.height);
        s.horizontalOverflow = c.wrap;
        s.resizeTextForBestFit = true;
        s.resizeTextMinSize = c.min;
        s.resizeTextMaxSize = c.max;
        // Starting from the minimum covers text that fits at no size, such as the long word in a
        // 10 by 10 box: the minimum is still used.
        int expected = c.min;
        // Tries each size in turn and keeps the last that fits. This plain search is the reference
        // for ChosenSize, so a faster method there must still give the same answer.
        for (int size = c.min; size <= c.max; ++size)
            if (TextGenerator::Fits(c.text, s, *font, size)) expected = size;
        EXPECT_EQ(TextGenerator::ChosenSize(c.text, s, *font), expected) << c.text;
        const TextLayout layout = TextGenerator::Generate(c.text, s, atlas);
        EXPECT_EQ(layout.fontSize, expected) << c.text;
        // Where even the minimum does not fit, the layout may well lose lines, so truncation is
        // ruled out only for sizes that fit.
        if (TextGenerator::Fits(c.text, s, *font, expected)) {
            EXPECT_FALSE(layout.truncated) << c.text;
        }
    }
}

TEST_F(TextGeneratorTest, MarkupColoursAndSizesReachTheGlyphs) {
    auto s = Settings(500, 200);
    s.color = engine::Color(0.5f, 0.5f, 0.5f, 1);
    const TextLayout layout = TextGenerator::Generate("<color=red>红</color>x<size=40>大</size>", s, atlas);
    ASSERT_EQ(layout.glyphs.size(), 3u);
    EXPECT_EQ(layout.glyphs[0].color, engine::Color(1, 0, 0, 1));
    // Text outside the colour tag takes the colour from the settings, not white.
    EXPECT_EQ(layout.glyphs[1].color, s.color);
    // The size tag doubles the size from 20 to 40. A factor of 1.5 leaves room for the different
    // shapes of the two characters.
    EXPECT_GT(layout.glyphs[2].position.height, layout.glyphs[0].position.height * 1.5f);
    // The largest size on a line sets its height, so one character at 40 raises the whole line.
    EXPECT_NEAR(layout.lines[0].height, font->Line(40).lineHeight, 0.001);
    s.richText = false;
    const TextLayout plain = TextGenerator::Generate("<b>x</b>", s, atlas);
    // With markup off the tags are ordinary characters: 3 for "<b>", 1 for "x" and 4 for "</b>"
    // make 8.
    EXPECT_EQ(plain.glyphs.size(), 8u);
}

TEST_F(TextGeneratorTest, DamagedUtf8ShowsReplacementCharacters) {
    auto s = Settings(500, 100);
    // 0xFF can never occur in UTF-8, and 0xC3 needs a continuation byte, which "z" is not. Each
    // bad byte gives one replacement character, and the "z" must not be swallowed.
    const TextLayout layout = TextGenerator::Generate("a\xFF\xC3z", s, atlas);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_NEAR(layout.lines[0].width, Width(U"a\uFFFD\uFFFDz", 20), 0.001);
    ASSERT_EQ(layout.glyphs.size(), 4u);
    EXPECT_EQ(layout.glyphs[1].code, engine::Utf8Decoder::kReplacement);
    // Source offsets count bytes of the input, not of the replacement character: a is at 0, the
    // bad bytes at 1 and 2, and z at 3.
    EXPECT_EQ(layout.glyphs[3].source, 3u);
}

TEST_F(TextGeneratorTest, UvRectanglesShowEachGlyphsPictureInTheAtlas) {
    const TextLayout layout = TextGenerator::Generate("<b>版本</b> <i>1.0</i>", Settings(500, 100, 24), atlas);
    // The pixels read below match the uv rectangles only while the atlas is still at the version
    // the layout was made for.
    ASSERT_EQ(layout.atlasVersion, atlas.version());
    for (const auto& g : layout.glyphs) {
        // The uv values are fractions of the atlas size. Multiplying gives back whole pixels, and
        // rounding removes the float error that a plain cast could turn into an offset of one.
        const int x = static_cast<int>(std::lround(g.uv.x * layout.atlasWidth));
        const int y = static_cast<int>(std::lround(g.uv.y * layout.atlasHeight));
        EXPECT_EQ(std::lround(g.uv.width * layout.atlasWidth), std::lround(g.position.width));
        EXPECT_EQ(std::lround(g.uv.height * layout.atlasHeight), std::lround(g.position.height));
        // The code point tells which tag a glyph came from: the two CJK characters lie above
        // 0x2000 and are bold, while the digits and the dot lie below and are italic.
        const unsigned style = g.code > 0x2000 ? Font::kBold : Font::kItalic;
        // Rendering the glyph again with the same size and style gives the picture that its atlas
        // rectangle must hold pixel for pixel.
        const Font::Bitmap bitmap = font->Render(g.code, 24, style);
        ASSERT_EQ(bitmap.width, static_cast<int>(g.position.width));
        for (int row = 0; row < bitmap.height; ++row)
            for (int col = 0; col < bitmap.width; ++col)
                ASSERT_EQ(atlas.pixels()[(y + row) * atlas.width() + x + col], bitmap.coverage[row * bitmap.width + col]);
    }
}

TEST_F(TextGeneratorTest, ALayoutTooBigForTheAtlasLeavesGlyphsOutInsteadOfFailing) {
    // An atlas limited to 64 pixels cannot hold ten different characters at size 40, so some have
    // to be left out and reported through missingGlyphs.
    FontAtlas small(*font, 32, 64);
    const TextLayout layout = TextGenerator::Generate("一二三四五六七八九十", Settings(2000, 200, 40), small);
    EXPECT_TRUE(layout.missingGlyphs);
    EXPECT_LT(layout.glyphs.size(), 10u);
    // Uses the same atlas on purpose: running out of room once must not stop a later, smaller
    // layout from getting all its glyphs.
    const TextLayout next = TextGenerator::Generate("版本", Settings(2000, 200, 20), small);
    EXPECT_FALSE(next.missingGlyphs);
    EXPECT_EQ(next.glyphs.size(), 2u);
    EXPECT_EQ(next.atlasVersion, small.version());
}

// Draws the coverage of "版本 1.0.0" as the renderer would place it and writes it as PGM and PNG
// (text_render/ in the test's working folder), so that a person can look at it.
TEST_F(TextGeneratorTest, RendersAVersionLineToAnImage) {
    const int width = 200, height = 48;
    TextGenerationSettings s;
    s.rect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    s.fontSize = 28;
    s.alignment = TextAnchor::MiddleCenter;
    const TextLayout layout = TextGenerator::Generate("版本 1.0.0", s, atlas);
    // Two CJK characters and the five of "1.0.0"; the space has no quad.
    ASSERT_EQ(layout.glyphs.size(), 7u);
    std::vector<std::uint8_t> image(static_cast<std::size_t>(width * height), 0);
    for (const auto& g : layout.glyphs) {
        const int ax = static_cast<int>(std::lround(g.uv.x * layout.atlasWidth));
        const int ay = static_cast<int>(std::lround(g.uv.y * layout.atlasHeight));
        const int x0 = static_cast<int>(g.position.x);
        const int top = static_cast<int>(g.position.y + g.position.height);
        for (int row = 0; row < static_cast<int>(g.position.height); ++row)
            for (int col = 0; col < static_cast<int>(g.position.width); ++col) {
                // Turns y up into rows counted from the top: a glyph whose top is at 36 in a label
                // 48 high starts in row 12.
                const int ix = x0 + col, iy = height - (top - row);  // image rows from the top, y up in the label
                if (ix < 0 || ix >= width || iy < 0 || iy >= height) continue;
                auto& px = image[static_cast<std::size_t>(iy * width + ix)];
                // Takes the larger coverage where quads overlap, so the empty border of one glyph
                // does not erase its neighbour's ink.
                px = std::max(px, atlas.pixels()[static_cast<std::size_t>((ay + row) * atlas.width() + ax + col)]);
            }
    }
    // Ink only inside the line's box, centred.
    int minX = width, maxX = -1, inked = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (image[static_cast<std::size_t>(y * width + x)] > 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                ++inked;
            }
    // Keeps the position checks from being judged on an almost empty picture.
    EXPECT_GT(inked, 200);
    // The ink's middle can differ slightly from the line's middle because glyphs have unequal
    // blank space at their sides, hence the 3 pixels allowed.
    EXPECT_NEAR((minX + maxX) / 2.0, width / 2.0, 3);
    EXPECT_NEAR(maxX - minX + 1, layout.lines[0].width, 4);
    const std::filesystem::path folder = std::filesystem::current_path() / "text_render";
    std::filesystem::create_directories(folder);
    std::ofstream pgm(folder / "version.pgm", std::ios::binary);
    pgm << "P5\n" << width << " " << height << "\n255\n";
    pgm.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    ASSERT_TRUE(pgm.good());
    // One channel with a row stride of width bytes, as the image has one byte per pixel and no
    // padding.
    ASSERT_TRUE(stbi_write_png((folder / "version.png").c_str(), width, height, 1, image.data(), width));
    RecordProperty("image", (folder / "version.png").string());
}

}  // namespace

namespace {

// Text shaped as a typesetter would: the font's kerning (DejaVu Sans keeps it in its positioning
// table, which no kerning table look-up reads), combining marks on their bases, selectors without room.
TEST(TextShapingTest, KerningMarksAndSelectorsComeFromShaping) {
    const auto dejavu = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    FontAtlas atlas{*dejavu, 256, 2048};
    engine::TextGenerationSettings settings;
    settings.rect = {0, 0, 400, 400};
    settings.fontSize = 100;
    settings.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    const auto width = [&](std::string_view text) { return engine::TextGenerator::Measure(text, settings, *dejavu).x; };
    // The width without kerning. At 100 pixels the pair should come out about 6.4 pixels narrower.
    const float apart = dejavu->Advance(U'A', 100) + dejavu->Advance(U'V', 100);
    // -131 design units of 2048 at 100 pixels.
    EXPECT_NEAR(width("AV") - apart, -131.0f * 100 / 2048, 0.5f) << "A and V kern";
    // The bytes encode U+FE0F, which only selects a variant of the character before it.
    EXPECT_FLOAT_EQ(width("A\xEF\xB8\x8F"), width("A")) << "a variation selector takes no room";
    EXPECT_FLOAT_EQ(width("q\xCC\x81"), width("q")) << "a combining acute takes no room of its own";
    // e and an acute become the font's é; q has none, and the acute is drawn over the q, not after it.
    EXPECT_EQ(engine::TextGenerator::Generate("e\xCC\x81", settings, atlas).glyphs.size(), 1u);
    const engine::TextLayout layout = engine::TextGenerator::Generate("q\xCC\x81", settings, atlas);
    // Two glyphs for q against one for e show that the mark is kept as a separate glyph when the
    // font has no composed form.
    ASSERT_EQ(layout.glyphs.size(), 2u);
    // Despite its name, this is the rectangle of the q, the base that the accent has to sit on.
    const engine::Rect& e = layout.glyphs[0].position;
    const engine::Rect& acute = layout.glyphs[1].position;
    // The accent's middle must lie between the left and right edges of the base. Placed after the
    // q like an ordinary letter, it would fall beyond the right edge.
    EXPECT_GT(acute.x + acute.width / 2, e.x);
    EXPECT_LT(acute.x + acute.width / 2, e.x + e.width);
    EXPECT_GT(acute.y, e.y + e.height / 2) << "above it";
}

}  // namespace
