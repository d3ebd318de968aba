/*
 * Splits marked-up text into styled runs in a single pass. Parse jumps from one '<' to the next
 * and lets ReadTag decide whether a valid tag starts there; a valid one ends the current run and
 * changes the open styles, and anything else stays in the run as text. ReadTag uses ParseColor for
 * colour values, and StripMarkup joins the runs of Parse, so both agree on what counts as markup.
 */
#include "engine/text/RichText.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "engine/core/AsciiCase.h"
#include "engine/text/Font.h"

namespace engine {

namespace {

struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;
};

// Names must be lower case, as ParseColor lowers the value before comparing. The array size must
// equal the number of entries: a spare one would have an empty name and match an empty value.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"aqua", 0x00FFFF},      {"black", 0x000000},  {"blue", 0x0000FF},   {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},      {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF}, {"green", 0x008000},
    {"grey", 0x808080},      {"gray", 0x808080},   {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF},   {"maroon", 0x800000}, {"navy", 0x000080},   {"olive", 0x808000},
    {"orange", 0xFFA500},    {"purple", 0x800080}, {"red", 0xFF0000},    {"silver", 0xC0C0C0},
    {"teal", 0x008080},      {"white", 0xFFFFFF},  {"yellow", 0xFFFF00},
}};

enum class TagKind { Color, Size, Bold, Italic };

// The colour and size are filled in for opening tags only; a closing tag carries just its kind and
// end.
struct Tag {
    TagKind kind;
    bool closing = false;
    Color color;
    int size = 0;
    std::size_t end = 0;  // just past the '>'
};

// Picks one byte and scales it to 0..1: for 0xFFA500 and shift 8 that is 0xA5, so 165 / 255, about
// 0.647.
float Channel(std::uint32_t value, int shift) { return static_cast<float>((value >> shift) & 0xFF) / 255.0f; }

// The tag that starts at text[at] (a '<'), when it is one that Parse knows, with a valid value.
std::optional<Tag> ReadTag(std::string_view text, std::size_t at) {
    std::size_t i = at + 1;
    Tag tag;
    if (i < text.size() && text[i] == '/') {
        tag.closing = true;
        ++i;
    }
    const std::size_t nameStart = i;
    while (i < text.size() && ((text[i] >= 'a' && text[i] <= 'z') || (text[i] >= 'A' && text[i] <= 'Z'))) ++i;
    const std::string name = ToLowerAscii(text.substr(nameStart, i - nameStart));
    std::optional<std::string_view> value;
    // The value also stops at a '<', which then fails the test for '>' below. In "<color=<b>x" the
    // first '<' is thus plain text, and Parse goes on to find "<b>".
    if (i < text.size() && text[i] == '=') {
        const std::size_t valueStart = ++i;
        while (i < text.size() && text[i] != '>' && text[i] != '<') ++i;
        value = text.substr(valueStart, i - valueStart);
        // One pair of equal quotes is removed. The length test keeps a lone quote from counting as
        // both ends.
        if (value->size() >= 2 && (value->front() == '"' || value->front() == '\'') && value->back() == value->front())
            value = value->substr(1, value->size() - 2);
    }
    if (i >= text.size() || text[i] != '>') return std::nullopt;
    tag.end = i + 1;
    if (name == "b" || name == "i") {
        if (value) return std::nullopt;
        tag.kind = name == "b" ? TagKind::Bold : TagKind::Italic;
        return tag;
    }
    if (name != "color" && name != "size") return std::nullopt;
    tag.kind = name == "color" ? TagKind::Color : TagKind::Size;
    if (tag.closing) {
        if (value) return std::nullopt;
        return tag;
    }
    if (!value) return std::nullopt;
    if (tag.kind == TagKind::Color) {
        const std::optional<Color> color = RichText::ParseColor(*value);
        if (!color) return std::nullopt;
        tag.color = *color;
        return tag;
    }
    int size = 0;
    // from_chars takes no leading space or plus sign and reports overflow as an error. It stops at
    // the first character that is no digit, so "12px" leaves end at the 'p' and is refused.
    const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), size);
    if (error != std::errc() || end != value->data() + value->size() || size < 1 || size > Font::kMaxPixelSize)
        return std::nullopt;
    tag.size = size;
    return tag;
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        const std::string_view digits = value.substr(1);
        // Eight digits exactly fill the 32 bits of number, so the shifts below lose nothing.
        if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
        std::uint32_t number = 0;
        for (char c : digits) {
            int d = 0;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else return std::nullopt;
            number = number << 4 | static_cast<std::uint32_t>(d);
        }
        // Six digits get an opaque alpha: FF8000 becomes 0xFF8000FF, which gives red 1, green 128
        // / 255, blue 0 and alpha 1.
        if (digits.size() == 6) number = number << 8 | 0xFF;
        return Color(Channel(number, 24), Channel(number, 16), Channel(number, 8), Channel(number, 0));
    }
    const std::string name = ToLowerAscii(value);
    for (const NamedColor& named : kNamedColors)
        if (named.name == name) return Color(Channel(named.rgb, 16), Channel(named.rgb, 8), Channel(named.rgb, 0), 1);
    return std::nullopt;
}

std::vector<RichText::Run> RichText::Parse(std::string_view text, const Style& base) {
    std::vector<Run> runs;
    // Colours and sizes are stacks because closing a tag must bring back the value outside it.
    // Bold and italic need only a count of open tags.
    std::vector<Color> colors;
    std::vector<int> sizes;
    int bold = 0, italic = 0;
    const auto current = [&] {
        Style style = base;
        if (!colors.empty()) style.color = colors.back();
        if (!sizes.empty()) style.size = sizes.back();
        style.bold = base.bold || bold > 0;
        style.italic = base.italic || italic > 0;
        return style;
    };
    std::size_t runStart = 0;
    const auto flush = [&](std::size_t end) {
        if (end > runStart) runs.push_back({text.substr(runStart, end - runStart), current()});
    };
    for (std::size_t i = text.find('<'); i != std::string_view::npos; i = text.find('<', i + 1)) {
        const std::optional<Tag> tag = ReadTag(text, i);
        if (!tag) continue;
        if (tag->closing) {
            // Guards the pop_back calls and keeps the counts from going below zero. An unmatched
            // closing tag leaves runStart alone, so it is shown as text.
            const bool open = (tag->kind == TagKind::Color && !colors.empty()) ||
                              (tag->kind == TagKind::Size && !sizes.empty()) ||
                              (tag->kind == TagKind::Bold && bold > 0) || (tag->kind == TagKind::Italic && italic > 0);
            if (!open) continue;
        }
        // Must come before the switch, since the text up to here still has the style from before
        // this tag. For "a<b>c</b>" this yields "a" plain, then "c" bold, and the last flush finds
        // nothing left.
        flush(i);
        switch (tag->kind) {
            case TagKind::Color:
                if (tag->closing) colors.pop_back();
                else colors.push_back(tag->color);
                break;
            case TagKind::Size:
                if (tag->closing) sizes.pop_back();
                else sizes.push_back(tag->size);
                break;
            case TagKind::Bold: bold += tag->closing ? -1 : 1; break;
            case TagKind::Italic: italic += tag->closing ? -1 : 1; break;
        }
        runStart = tag->end;
        // The loop searches from i + 1, so this resumes right at the tag's end: "<b>" at 0 has end
        // 3, i becomes 2 and the search starts at 3.
        i = tag->end - 1;
    }
    flush(text.size());
    return runs;
}

// The base style does not affect where runs begin and end, so a default one will do. The result is
// never longer than the input, so one reserve is enough.
std::string RichText::StripMarkup(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (const Run& run : Parse(text, Style{})) plain.append(run.text);
    return plain;
}

}  // namespace engine
