#include "engine/text/TextGenerator.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "engine/text/RichText.h"
#include "engine/core/Utf8Decoder.h"

namespace engine {

namespace {

constexpr float kTolerance = 0.001f;  // pixels; keeps a line that fits exactly from breaking on rounding

struct Item {
    char32_t code = 0;
    int size = 0;  // 0: the label's size
    unsigned style = Font::kRegular;
    Color color;
    std::size_t source = 0;
    Font* font = nullptr;  // the label's font or the fallback that has the character
};

// Characters that only choose how their neighbour looks (variation selectors, the zero-width joiner):
// nothing of their own is drawn, and they take no room.
bool IsInvisibleSelector(char32_t c) {
    return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) || c == 0x200D || c == 0x200C;
}

struct LineSpan {
    std::size_t begin = 0, end = 0;  // the characters shown, trailing spaces left out
    float width = 0, ascender = 0, height = 0;
};

struct Measured {
    std::vector<LineSpan> lines;
    bool brokeWord = false;
};

bool IsCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xA960 && c <= 0xA97F) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool IsSpace(char32_t c) { return c == ' ' || c == 0x3000; }

// Punctuation that stays with the character before it.
bool NoBreakBefore(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"，。、；：？！）」』】〉》〕…‥·ー～％,.!?;:)]}%\u201D\u2019\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF01";
    return kClosing.find(c) != std::u32string_view::npos;
}

// Punctuation that stays with the character after it.
bool NoBreakAfter(char32_t c) {
    static constexpr std::u32string_view kOpening = U"（「『【〈《〔([{\u201C\u2018\uFF08";
    return kOpening.find(c) != std::u32string_view::npos;
}

std::vector<Item> Items(std::string_view text, const TextGenerationSettings& settings, Font& font) {
    RichText::Style base;
    base.color = settings.color;
    std::vector<RichText::Run> runs;
    if (settings.richText) runs = RichText::Parse(text, base);
    else if (!text.empty()) runs.push_back({text, base});
    std::vector<Item> items;
    items.reserve(text.size());
    for (const RichText::Run& run : runs) {
        const std::size_t offset = static_cast<std::size_t>(run.text.data() - text.data());
        const unsigned style = (run.style.bold ? Font::kBold : 0u) | (run.style.italic ? Font::kItalic : 0u);
        for (std::size_t pos = 0; pos < run.text.size();) {
            const std::size_t at = pos;
            char32_t code = Utf8Decoder::Next(run.text, pos);
            if (code == '\t') code = ' ';
            if (code != '\n' && (code < 0x20 || code == 0x7F)) continue;
            // A selector or joiner is shaped with the character before it, in that character's font.
            Font* from = IsInvisibleSelector(code) && !items.empty() ? items.back().font : &font.FontFor(code);
            items.push_back({code, run.style.size, style, run.style.color, offset + at, from});
        }
    }
    return items;
}

// A glyph of a shaped item, placed from the item's pen position.
struct PlacedGlyph {
    unsigned glyph = 0;
    float dx = 0, dy = 0;
};

class Measurer {
public:
    // Shapes the items in runs of one font, size and style (HarfBuzz: kerning, ligatures, marks and
    // selectors): each item's advance is that of its glyphs; an item merged into the glyph of an earlier
    // one has none.
    Measurer(const std::vector<Item>& items, Font& font, int baseSize) : _items(items), _font(font), _base(baseSize) {
        const std::size_t n = items.size();
        _advances.assign(n, 0);
        _firstGlyph.assign(n + 1, 0);
        // The glyphs with their items; left-to-right runs give them in item order already.
        std::vector<std::pair<std::size_t, PlacedGlyph>> placed;
        placed.reserve(n + n / 4);
        std::u32string run;
        for (std::size_t i = 0; i < n;) {
            if (items[i].code == '\n') {
                ++i;
                continue;
            }
            std::size_t j = i;
            const int size = SizeOf(items[i]);
            while (j < n && items[j].code != '\n' && items[j].font == items[i].font && SizeOf(items[j]) == size &&
                   items[j].style == items[i].style)
                ++j;
            run.clear();
            for (std::size_t k = i; k < j; ++k) run += items[k].code;
            for (const Font::ShapedGlyph& g : items[i].font->Shape(run, size, items[i].style)) {
                const std::size_t item = i + std::min<std::size_t>(g.cluster, j - i - 1);
                // The pen within the item, past its earlier glyphs: what the item has advanced so far.
                placed.push_back({item, {g.glyph, _advances[item] + g.xOffset, g.yOffset}});
                _advances[item] += g.advance;
            }
            i = j;
        }
        if (!std::is_sorted(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; }))
            std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        _glyphs.reserve(placed.size());
        std::size_t at = 0;
        for (std::size_t i = 0; i < n; ++i) {
            _firstGlyph[i] = _glyphs.size();
            for (; at < placed.size() && placed[at].first == i; ++at) _glyphs.push_back(placed[at].second);
        }
        _firstGlyph[n] = _glyphs.size();
    }

    int SizeOf(const Item& item) const { return item.size ? item.size : _base; }

    float Advance(std::size_t i) const { return _advances[i]; }
    // The glyphs item i draws.
    std::span<const PlacedGlyph> GlyphsOf(std::size_t i) const {
        return {_glyphs.data() + _firstGlyph[i], _firstGlyph[i + 1] - _firstGlyph[i]};
    }

    // Kerning is in the shaped advances.
    float KerningBefore(std::size_t, std::size_t) { return 0; }

    bool BreakAfter(std::size_t i) const {
        if (i + 1 >= _items.size()) return false;
        const char32_t a = _items[i].code, b = _items[i + 1].code;
        if (IsSpace(b) || b == '\n') return false;
        return (IsCjk(a) || IsCjk(b)) && !NoBreakBefore(b) && !NoBreakAfter(a);
    }

    Measured Measure(float maxWidth, bool wrap) {
        Measured out;
        const std::size_t n = _items.size();
        std::size_t pos = 0;
        for (;;) {
            std::size_t end = n, next = n + 1;
            std::size_t breakEnd = 0, breakNext = 0;
            bool haveBreak = false;
            float pen = 0;
            std::size_t spaceRun = n;  // the first of the spaces just before i, n when none
            for (std::size_t i = pos; i < n; ++i) {
                const char32_t code = _items[i].code;
                if (code == '\n') {
                    end = i;
                    next = i + 1;
                    break;
                }
                const float advance = KerningBefore(pos, i) + Advance(i);
                if (wrap && i > pos && !IsSpace(code) && pen + advance > maxWidth + kTolerance) {
                    if (haveBreak) {
                        end = breakEnd;
                        next = breakNext;
                    } else {
                        end = i;
                        next = i;
                        out.brokeWord = true;
                    }
                    break;
                }
                pen += advance;
                if (IsSpace(code)) {
                    if (spaceRun == n) spaceRun = i;
                    haveBreak = true;
                    breakEnd = spaceRun;
                    breakNext = i + 1;
                } else {
                    spaceRun = n;
                    if (BreakAfter(i)) {
                        haveBreak = true;
                        breakEnd = breakNext = i + 1;
                    }
                }
            }
            out.lines.push_back(Span(pos, end));
            if (next > n) break;
            pos = next;
        }
        return out;
    }

    LineSpan Span(std::size_t begin, std::size_t end) {
        // Trailing spaces take no room (a line that ends at "\n" or at the text's end may have some).
        while (end > begin && IsSpace(_items[end - 1].code)) --end;
        LineSpan line{begin, end, 0, 0, 0};
        for (std::size_t i = begin; i < end; ++i) {
            line.width += KerningBefore(begin, i) + Advance(i);
            const Font::LineMetrics metrics = _font.Line(SizeOf(_items[i]));
            line.ascender = std::max(line.ascender, metrics.ascender);
            line.height = std::max(line.height, metrics.lineHeight);
        }
        if (begin == end) {
            const Font::LineMetrics metrics = _font.Line(_base);
            line.ascender = metrics.ascender;
            line.height = metrics.lineHeight;
        }
        return line;
    }

private:
    const std::vector<Item>& _items;
    Font& _font;
    int _base;
    std::vector<float> _advances;  // of each item, at its size
    std::vector<std::size_t> _firstGlyph;
    std::vector<PlacedGlyph> _glyphs;
};

// How many lines, from the first, fit a rectangle `height` tall.
std::size_t LinesThatFit(const std::vector<LineSpan>& lines, float spacing, float height) {
    float top = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (top + lines[i].height > height + kTolerance) return i;
        top += lines[i].height * spacing;
    }
    return lines.size();
}

float BlockHeight(const std::vector<LineSpan>& lines, std::size_t count, float spacing) {
    float height = 0;
    for (std::size_t i = 0; i < count; ++i) height += i + 1 < count ? lines[i].height * spacing : lines[i].height;
    return height;
}

bool FitsMeasured(const Measured& measured, const TextGenerationSettings& settings) {
    if (measured.brokeWord) return false;
    if (LinesThatFit(measured.lines, settings.lineSpacing, settings.rect.height) < measured.lines.size()) return false;
    for (const LineSpan& line : measured.lines)
        if (line.width > settings.rect.width + kTolerance) return false;
    return true;
}

Measured MeasureAt(const std::vector<Item>& items, const TextGenerationSettings& settings, Font& font, int size) {
    return Measurer(items, font, size)
        .Measure(settings.rect.width, settings.horizontalOverflow == HorizontalWrapMode::Wrap);
}

int ChooseSize(const std::vector<Item>& items, const TextGenerationSettings& settings, Font& font) {
    if (!settings.resizeTextForBestFit) return std::clamp(settings.fontSize, 1, Font::kMaxPixelSize);
    int low = std::clamp(settings.resizeTextMinSize, 1, Font::kMaxPixelSize);
    int high = std::clamp(settings.resizeTextMaxSize, low, Font::kMaxPixelSize);
    // Advances and line heights grow with the size, so whether the text fits can only change once,
    // from fitting to not fitting: a binary search finds the last size that fits.
    int best = low;
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        if (FitsMeasured(MeasureAt(items, settings, font, mid), settings)) {
            best = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return best;
}

float AlignedTop(const TextGenerationSettings& settings, float blockHeight) {
    const Rect& r = settings.rect;
    switch (settings.alignment) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight: return r.y + r.height;
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight: return r.y + r.height / 2 + blockHeight / 2;
        default: return r.y + blockHeight;
    }
}

float AlignedX(const TextGenerationSettings& settings, float lineWidth) {
    const Rect& r = settings.rect;
    switch (settings.alignment) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft: return r.x;
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter: return r.x + (r.width - lineWidth) / 2;
        default: return r.x + r.width - lineWidth;
    }
}

}  // namespace

bool TextGenerator::Fits(std::string_view text, const TextGenerationSettings& settings, Font& font, int fontSize) {
    return FitsMeasured(MeasureAt(Items(text, settings, font), settings, font, std::clamp(fontSize, 1, Font::kMaxPixelSize)),
                        settings);
}

int TextGenerator::ChosenSize(std::string_view text, const TextGenerationSettings& settings, Font& font) {
    return ChooseSize(Items(text, settings, font), settings, font);
}

Vector2 TextGenerator::Measure(std::string_view text, const TextGenerationSettings& settings, Font& font) {
    const std::vector<Item> items = Items(text, settings, font);
    if (items.empty()) return {0, 0};
    const Measured measured = MeasureAt(items, settings, font, ChooseSize(items, settings, font));
    std::size_t shown = measured.lines.size();
    if (settings.verticalOverflow == VerticalWrapMode::Truncate)
        shown = LinesThatFit(measured.lines, settings.lineSpacing, settings.rect.height);
    float width = 0;
    for (std::size_t l = 0; l < shown; ++l) width = std::max(width, measured.lines[l].width);
    return {width, BlockHeight(measured.lines, shown, settings.lineSpacing)};
}

TextLayout TextGenerator::Generate(std::string_view text, const TextGenerationSettings& settings, FontAtlas& atlas) {
    Font& font = atlas.font();
    const std::vector<Item> items = Items(text, settings, font);
    TextLayout layout;
    layout.fontSize = ChooseSize(items, settings, font);
    Measurer measurer(items, font, layout.fontSize);
    const Measured measured =
        measurer.Measure(settings.rect.width, settings.horizontalOverflow == HorizontalWrapMode::Wrap);
    std::size_t shown = measured.lines.size();
    if (settings.verticalOverflow == VerticalWrapMode::Truncate)
        shown = LinesThatFit(measured.lines, settings.lineSpacing, settings.rect.height);
    layout.truncated = shown < measured.lines.size();

    // Every glyph of the shown lines goes into the atlas before any uv is taken from it, so that the
    // layout's rectangles all belong to one version of the atlas.
    // (A repeated key costs one look-up: Prepare renders only what the atlas does not hold yet.)
    // Glyphs are rendered at the size they cover in the picture.
    const float scale = std::isfinite(settings.pixelScale) && settings.pixelScale > 0 ? settings.pixelScale : 1.0f;
    const auto renderedSize = [&](const Item& item) {
        const int size = measurer.SizeOf(item);
        if (scale == 1) return size;
        return static_cast<int>(std::clamp(std::round(static_cast<float>(size) * scale), 1.0f,
                                           static_cast<float>(Font::kMaxPixelSize)));
    };
    const auto KeyFont = [&font](const Item& item) { return item.font == &font ? nullptr : item.font; };
    std::vector<FontAtlas::Key> keys;
    for (std::size_t l = 0; l < shown; ++l)
        for (std::size_t i = measured.lines[l].begin; i < measured.lines[l].end; ++i)
            if (!IsSpace(items[i].code))
                for (const PlacedGlyph& g : measurer.GlyphsOf(i))
                    keys.push_back({g.glyph, renderedSize(items[i]), items[i].style, KeyFont(items[i]), true});
    layout.missingGlyphs = !atlas.Prepare(keys);
    layout.atlasWidth = atlas.width();
    layout.atlasHeight = atlas.height();
    layout.atlasVersion = atlas.version();
    const float atlasWidth = static_cast<float>(atlas.width()), atlasHeight = static_cast<float>(atlas.height());

    const float blockHeight = BlockHeight(measured.lines, shown, settings.lineSpacing);
    float lineTop = AlignedTop(settings, blockHeight);
    for (std::size_t l = 0; l < shown; ++l) {
        const LineSpan& span = measured.lines[l];
        TextLayout::Line line;
        line.firstGlyph = layout.glyphs.size();
        line.x = AlignedX(settings, span.width);
        line.baseline = lineTop - span.ascender;
        line.width = span.width;
        line.height = span.height;
        line.ascender = span.ascender;
        // On whole pixels of the picture: whole units of the label's space divided by the scale.
        const float baseline = std::round(line.baseline * scale);
        float pen = line.x;
        for (std::size_t i = span.begin; i < span.end; ++i) {
            const Item& item = items[i];
            pen += measurer.KerningBefore(span.begin, i);
            if (settings.carets) layout.carets.push_back({item.source, pen, l});
            for (const PlacedGlyph& placed : IsSpace(item.code) ? std::span<const PlacedGlyph>() : measurer.GlyphsOf(i)) {
            const FontAtlas::Glyph* glyph = atlas.Find({placed.glyph, renderedSize(item), item.style, KeyFont(item), true});
            if (glyph && glyph->width > 0) {
                TextLayout::Glyph quad;
                const float x = std::round((pen + placed.dx) * scale) + static_cast<float>(glyph->left);
                const float top = baseline + std::round(placed.dy * scale) + static_cast<float>(glyph->top);
                const float w = static_cast<float>(glyph->width), h = static_cast<float>(glyph->height);
                quad.position = {x / scale, (top - h) / scale, w / scale, h / scale};
                quad.uv = {static_cast<float>(glyph->x) / atlasWidth, static_cast<float>(glyph->y) / atlasHeight,
                           w / atlasWidth, h / atlasHeight};
                // A colour glyph (an emoji) keeps its own colours; the label's alpha still fades it.
                quad.color = glyph->color ? Color{1, 1, 1, item.color.a} : item.color;
                quad.code = item.code;
                quad.source = item.source;
                layout.glyphs.push_back(quad);
            }
            }
            pen += measurer.Advance(i);
        }
        if (settings.carets) layout.carets.push_back({span.end < items.size() ? items[span.end].source : text.size(), pen, l});
        line.glyphCount = layout.glyphs.size() - line.firstGlyph;
        layout.lines.push_back(line);
        lineTop -= span.height * settings.lineSpacing;
    }
    return layout;
}

}  // namespace engine
