#include "engine/Text.h"

#include "engine/FieldReader.h"
#include "engine/Font.h"
#include "engine/FontAtlas.h"
#include "engine/RichText.h"
#include "engine/TextGenerator.h"

namespace engine {

std::string Text::PlainText() const {
    if (!supportRichText) return text;
    return RichText::StripMarkup(text);
}

TextGenerationSettings Text::GenerationSettings(const Rect& rect) const {
    TextGenerationSettings settings;
    settings.rect = rect;
    settings.fontSize = fontSize;
    settings.color = color;
    settings.richText = supportRichText;
    settings.alignment = alignment;
    settings.horizontalOverflow = horizontalOverflow;
    settings.verticalOverflow = verticalOverflow;
    settings.lineSpacing = lineSpacing;
    settings.resizeTextForBestFit = resizeTextForBestFit;
    settings.resizeTextMinSize = resizeTextMinSize;
    settings.resizeTextMaxSize = resizeTextMaxSize;
    return settings;
}

FontAtlas& Text::Atlas() const { return FontLibrary::Shared().Atlas(font); }

TextLayout Text::Layout(const Rect& rect) const { return TextGenerator::Generate(text, GenerationSettings(rect), Atlas()); }

TextLayout Text::Layout() const {
    const auto* rectTransform = dynamic_cast<const RectTransform*>(&transform());
    return Layout(rectTransform ? rectTransform->rect() : Rect{});
}

void Text::ReadFields(Text& label, FieldReader& fields) {
    ReadGraphicFields(label, fields);
    fields.Read("text", label.text);
    fields.Read("supportRichText", label.supportRichText);
    if (fields.Read("font", label.font)) {
        try {
            FontLibrary::Shared().Resolve(label.font);
        } catch (const Font::LoadError& e) {
            fields.Fail("font", e.what());
        }
    }
    fields.ReadEnum("alignment", label.alignment,
                    {{"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
                     {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
                     {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
                     {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
                     {"LowerRight", TextAnchor::LowerRight}});
    fields.ReadEnum("horizontalOverflow", label.horizontalOverflow,
                    {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
    fields.ReadEnum("verticalOverflow", label.verticalOverflow,
                    {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});
    fields.Read("lineSpacing", label.lineSpacing);
    fields.Read("resizeTextForBestFit", label.resizeTextForBestFit);
    const auto readSize = [&](const char* name, int& out) {
        if (fields.Read(name, out) && (out < 1 || out > Font::kMaxPixelSize))
            fields.Fail(name, "a font size from 1 to " + std::to_string(Font::kMaxPixelSize) + ", not " +
                                  std::to_string(out));
    };
    readSize("fontSize", label.fontSize);
    readSize("resizeTextMinSize", label.resizeTextMinSize);
    readSize("resizeTextMaxSize", label.resizeTextMaxSize);
    if (label.resizeTextMinSize > label.resizeTextMaxSize)
        fields.Fail(fields.Has("resizeTextMaxSize") ? "resizeTextMaxSize" : "resizeTextMinSize",
                    "resizeTextMinSize " + std::to_string(label.resizeTextMinSize) + " is above resizeTextMaxSize " +
                        std::to_string(label.resizeTextMaxSize));
}

}  // namespace engine
