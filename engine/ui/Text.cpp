#include "engine/ui/Text.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldReader.h"
#include "engine/text/Font.h"
#include "engine/text/FontAtlas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/text/RichText.h"
#include "engine/text/TextGenerator.h"
#include "engine/image/Texture2D.h"
#include "engine/ui/VertexHelper.h"
#include "engine/core/ComponentRegistry.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace engine {

namespace {
const bool textRegistered = ComponentRegistry::Register<Text>(&Text::ReadFields, &Text::CopyFields);
}  // namespace

std::string Text::PlainText() const {
    if (!supportRichText) return text;
    return RichText::StripMarkup(text);
}

TextGenerationSettings Text::GenerationSettings(const Rect& rect) const {
    TextGenerationSettings settings;
    settings.rect = rect;
    settings.fontSize = _fontSize;
    settings.color = color;
    settings.richText = supportRichText;
    settings.alignment = alignment;
    settings.horizontalOverflow = horizontalOverflow;
    settings.verticalOverflow = verticalOverflow;
    settings.lineSpacing = lineSpacing;
    settings.resizeTextForBestFit = resizeTextForBestFit;
    settings.resizeTextMinSize = _resizeTextMinSize;
    settings.resizeTextMaxSize = _resizeTextMaxSize;
    return settings;
}

FontAtlas& Text::Atlas() const { return FontLibrary::Shared().Atlas(_font); }

TextLayout Text::Layout(const Rect& rect) const { return TextGenerator::Generate(text, GenerationSettings(rect), Atlas()); }

Texture2D* Text::mainTexture() const {
    try {
        return &Atlas().texture();
    } catch (const Font::LoadError&) {
        return nullptr;
    }
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    TextLayout layout;
    try {
        TextGenerationSettings settings = GenerationSettings(meshRect());
        settings.pixelScale = meshPixelScale();
        layout = TextGenerator::Generate(text, settings, Atlas());
    } catch (const Font::LoadError& error) {
        if (!_fontErrorLogged) Debug::LogError("the label '" + gameObject().name() + "' draws nothing: " + error.what());
        _fontErrorLogged = true;
        return;
    }
    for (const TextLayout::Glyph& glyph : layout.glyphs) {
        // The layout counts atlas rows from the top, texture coordinates from the bottom.
        const Rect uv{glyph.uv.x, 1.0f - glyph.uv.y - glyph.uv.height, glyph.uv.width, glyph.uv.height};
        AddQuad(vh, glyph.position, uv, Color32::FromColor(glyph.color));
    }
}

namespace {

void Mix(std::uint64_t& key, std::uint64_t value) { key ^= value + 0x9e3779b97f4a7c15ULL + (key << 6) + (key >> 2); }

}  // namespace

std::uint64_t Text::MeshKey() const {
    std::uint64_t atlasVersion = 0;
    try {
        atlasVersion = Atlas().version();
    } catch (const Font::LoadError&) {
    }
    std::uint64_t key = ShapeKey();
    Mix(key, atlasVersion);
    return key;
}

std::uint64_t Text::ShapeKey() const {
    std::uint64_t key = std::hash<std::string>{}(text);
    const auto mix = [&key](std::uint64_t value) { Mix(key, value); };
    mix(std::hash<std::string>{}(_font));
    mix(static_cast<std::uint64_t>(_fontSize));
    mix(supportRichText);
    mix(static_cast<std::uint64_t>(alignment));
    mix(static_cast<std::uint64_t>(horizontalOverflow));
    mix(static_cast<std::uint64_t>(verticalOverflow));
    mix(std::hash<float>{}(lineSpacing));
    mix(resizeTextForBestFit);
    mix(static_cast<std::uint64_t>(_resizeTextMinSize));
    mix(static_cast<std::uint64_t>(_resizeTextMaxSize));
    return key;
}

std::uint64_t Text::LayoutInputKey() const {
    std::uint64_t key = ShapeKey();
    // The preferred height depends on the width the text wraps at.
    const auto* rect = dynamic_cast<const RectTransform*>(&transform());
    if (rect && horizontalOverflow == HorizontalWrapMode::Wrap) Mix(key, std::hash<float>{}(rect->rect().width));
    return key | 1;  // never the 0 of "not measured"
}

Vector2 Text::PreferredSize() const {
    const std::uint64_t key = LayoutInputKey();
    if (key == _measuredKey) return _measured;
    Vector2 size;
    try {
        Font& face = Atlas().font();
        TextGenerationSettings settings = GenerationSettings({});
        settings.resizeTextForBestFit = false;
        settings.verticalOverflow = VerticalWrapMode::Overflow;
        settings.horizontalOverflow = HorizontalWrapMode::Overflow;
        size.x = TextGenerator::Measure(text, settings, face).x;
        const auto* rect = dynamic_cast<const RectTransform*>(&transform());
        settings.rect = {0, 0, rect ? rect->rect().width : 0, 0};
        settings.horizontalOverflow = horizontalOverflow;
        size.y = TextGenerator::Measure(text, settings, face).y;
    } catch (const Font::LoadError&) {
        size = {};
    }
    _measuredKey = key;
    _measured = size;
    return size;
}

void Text::OnEnable() {
    if (LayoutRebuilder* rebuilder = LayoutRebuilder::Of(*this)) rebuilder->Register(*this, *this);
}

void Text::OnDisable() {
    if (LayoutRebuilder* rebuilder = LayoutRebuilder::Of(*this)) rebuilder->Unregister(*this);
}

TextLayout Text::Layout() const {
    const auto* rectTransform = dynamic_cast<const RectTransform*>(&transform());
    return Layout(rectTransform ? rectTransform->rect() : Rect{});
}

namespace {

// Refuses a pixel size outside the font's range, naming the setting.
void CheckFontSize(const char* setting, int size) {
    if (size < 1 || size > Font::kMaxPixelSize)
        throw std::invalid_argument(std::string(setting) + " must be a font size from 1 to " +
                                    std::to_string(Font::kMaxPixelSize) + ", not " + std::to_string(size));
}

}  // namespace

void Text::SetFont(const std::string& name) {
    try {
        FontLibrary::Shared().Resolve(name);
    } catch (const Font::LoadError& e) {
        throw std::invalid_argument(e.what());
    }
    _font = name;
}

void Text::SetFontSize(int size) {
    CheckFontSize("fontSize", size);
    _fontSize = size;
}

void Text::SetResizeTextMinSize(int size) {
    CheckFontSize("resizeTextMinSize", size);
    _resizeTextMinSize = size;
}

void Text::SetResizeTextMaxSize(int size) {
    CheckFontSize("resizeTextMaxSize", size);
    _resizeTextMaxSize = size;
}

void Text::ReadFields(Text& label, FieldReader& fields) {
    ReadGraphicFields(label, fields);
    fields.Read("text", label.text);
    fields.Read("supportRichText", label.supportRichText);
    fields.Read("font", label, &Text::SetFont);
    fields.ReadEnum("alignment", label.alignment);
    fields.ReadEnum("horizontalOverflow", label.horizontalOverflow);
    fields.ReadEnum("verticalOverflow", label.verticalOverflow);
    fields.Read("lineSpacing", label.lineSpacing);
    fields.Read("resizeTextForBestFit", label.resizeTextForBestFit);
    fields.Read("fontSize", label, &Text::SetFontSize);
    fields.Read("resizeTextMinSize", label, &Text::SetResizeTextMinSize);
    fields.Read("resizeTextMaxSize", label, &Text::SetResizeTextMaxSize);
    if (label._resizeTextMinSize > label._resizeTextMaxSize)
        fields.Fail(fields.Has("resizeTextMaxSize") ? "resizeTextMaxSize" : "resizeTextMinSize",
                    "resizeTextMinSize " + std::to_string(label._resizeTextMinSize) + " is above resizeTextMaxSize " +
                        std::to_string(label._resizeTextMaxSize));
}

void Text::CopyFields(const Text& from, Text& to, const CloneMap&) {
    CopyGraphicFields(from, to);
    to.text = from.text;
    to.supportRichText = from.supportRichText;
    to.alignment = from.alignment;
    to.horizontalOverflow = from.horizontalOverflow;
    to.verticalOverflow = from.verticalOverflow;
    to.lineSpacing = from.lineSpacing;
    to.resizeTextForBestFit = from.resizeTextForBestFit;
    to._font = from._font;
    to._fontSize = from._fontSize;
    to._resizeTextMinSize = from._resizeTextMinSize;
    to._resizeTextMaxSize = from._resizeTextMaxSize;
}

}  // namespace engine
