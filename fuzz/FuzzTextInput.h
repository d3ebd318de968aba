#pragma once
// The input form of the text layout fuzzer, shared with the test that replays its findings
// (tests/engine/assets/HostileInputTest.cpp): eight bytes of settings, then the label's text (markup and
// UTF-8, damaged or not).
//
//   byte 0: rectangle width / 2, byte 1: height / 2, byte 2: font size (1 to 64),
//   byte 3: bits 0-3 alignment, bit 4 rich text, bit 5 overflow horizontally, bit 6 vertically,
//           bit 7 best fit,
//   byte 4: line spacing in eighths, minus 1 (so -1 to 30.875), byte 5: best fit's smallest size,
//   byte 6: its largest, byte 7: bits 0-1 the style markup wraps the whole text in (b, i).
//
// Sizes stay small so that a run does not spend its time rendering big glyphs; the atlas the fuzzer
// lays out into is small too, so that it grows and restarts often.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/text/Font.h"
#include "engine/text/FontAtlas.h"
#include "engine/text/TextGenerationSettings.h"
#include "engine/text/TextLayout.h"

namespace fuzz {

class FuzzTextInput {
public:
    static constexpr std::size_t kHeader = 8;

    engine::TextGenerationSettings settings;
    std::string text;

    FuzzTextInput(const std::uint8_t* data, std::size_t size) {
        std::uint8_t h[kHeader] = {};
        for (std::size_t i = 0; i < kHeader && i < size; ++i) h[i] = data[i];
        const float width = static_cast<float>(h[0]) * 2, height = static_cast<float>(h[1]) * 2;
        settings.rect = {-width / 2, -height / 2, width, height};
        settings.fontSize = 1 + h[2] % 64;
        settings.alignment = static_cast<engine::TextAnchor>((h[3] & 0x0F) % 9);
        settings.richText = (h[3] & 0x10) != 0;
        settings.horizontalOverflow = (h[3] & 0x20) ? engine::HorizontalWrapMode::Overflow : engine::HorizontalWrapMode::Wrap;
        settings.verticalOverflow = (h[3] & 0x40) ? engine::VerticalWrapMode::Overflow : engine::VerticalWrapMode::Truncate;
        settings.resizeTextForBestFit = (h[3] & 0x80) != 0;
        settings.lineSpacing = static_cast<float>(h[4]) / 8.0f - 1.0f;
        settings.resizeTextMinSize = h[5] % 64;
        settings.resizeTextMaxSize = h[6] % 80;
        if (size > kHeader) text.assign(reinterpret_cast<const char*>(data + kHeader), size - kHeader);
        if (h[7] & 1) text = "<b>" + text + "</b>";
        if (h[7] & 2) text = "<i>" + text + "</i>";
    }

    // What is wrong with a layout of this input made in `atlas`, "" when nothing: every glyph quad
    // finite and its uv rectangle inside the atlas of the layout's version, the lines covering the
    // glyphs in order, the size within its limits, every source offset inside the text.
    std::string Problem(const engine::TextLayout& layout, const engine::FontAtlas& atlas) const {
        if (layout.atlasVersion != atlas.version() || layout.atlasWidth != atlas.width() ||
            layout.atlasHeight != atlas.height())
            return "the layout is not of the atlas's current version";
        if (layout.fontSize < 1 || layout.fontSize > engine::Font::kMaxPixelSize) return "font size out of range";
        if (settings.resizeTextForBestFit &&
            (layout.fontSize < std::max(1, settings.resizeTextMinSize) ||
             layout.fontSize > std::max({1, settings.resizeTextMinSize, settings.resizeTextMaxSize})))
            return "best fit outside its sizes";
        std::size_t next = 0;
        for (const auto& line : layout.lines) {
            if (line.firstGlyph != next) return "lines do not cover the glyphs in order";
            if (!std::isfinite(line.x) || !std::isfinite(line.baseline) || !std::isfinite(line.width) || line.width < 0)
                return "a line is not finite";
            next += line.glyphCount;
        }
        if (next != layout.glyphs.size()) return "lines do not cover the glyphs";
        constexpr float kSlack = 1e-4f;
        for (const auto& glyph : layout.glyphs) {
            if (!Finite(glyph.position) || !Finite(glyph.uv)) return "a glyph is not finite";
            if (glyph.source >= text.size()) return "a glyph's source is outside the text";
            if (glyph.uv.x < 0 || glyph.uv.y < 0 || glyph.uv.x + glyph.uv.width > 1 + kSlack ||
                glyph.uv.y + glyph.uv.height > 1 + kSlack || glyph.uv.width <= 0 || glyph.uv.height <= 0)
                return "a glyph's uv rectangle is outside the atlas";
        }
        return "";
    }

private:
    static bool Finite(const engine::Rect& r) {
        return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
    }
};

}  // namespace fuzz
