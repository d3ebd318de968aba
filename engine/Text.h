#pragma once
// A UI label. The text is kept exactly as set, colour markup included ("<color=red>…</color>"): the
// layout interprets the markup when rich text is on; reading `text` gives back what was written.
// Scene files name it "Text", with the fields text, fontSize, supportRichText, color, raycastTarget,
// font (a font name for FontLibrary), alignment ("UpperLeft" … "LowerRight"), horizontalOverflow
// ("Wrap", "Overflow"), verticalOverflow ("Truncate", "Overflow"), lineSpacing, resizeTextForBestFit,
// resizeTextMinSize and resizeTextMaxSize.

#include <string>

#include "engine/FontLibrary.h"
#include "engine/Graphic.h"
#include "engine/HorizontalWrapMode.h"
#include "engine/RectTransform.h"
#include "engine/TextAnchor.h"
#include "engine/TextGenerationSettings.h"
#include "engine/TextLayout.h"
#include "engine/VerticalWrapMode.h"

namespace engine {

class Text : public Graphic {
public:
    std::string TypeName() const override { return "Text"; }

    std::string text;
    int fontSize = 14;
    bool supportRichText = true;
    std::string font{FontLibrary::kDefaultFont};
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // The text with its markup taken out (what the label shows, without colours, sizes and styles).
    std::string PlainText() const;

    // The settings of this label for a rectangle of its own space.
    TextGenerationSettings GenerationSettings(const Rect& rect) const;
    // The label's glyphs laid out in its RectTransform's rectangle (an empty rectangle on an object
    // without one), their pictures put into Atlas(). Throws Font::LoadError when the font is not found.
    TextLayout Layout() const;
    TextLayout Layout(const Rect& rect) const;
    // The atlas of the label's font in FontLibrary::Shared(). Throws Font::LoadError.
    FontAtlas& Atlas() const;

    // The font atlas, drawn with the glyph quads; nullptr when the font is not found.
    Texture2D* mainTexture() const override;

    static void ReadFields(Text& text, FieldReader& fields);

protected:
    // One quad a visible glyph, over its picture in the atlas, in the glyph's colour. A label whose
    // font is not found draws nothing (the reason goes to the engine log once).
    void OnPopulateMesh(VertexHelper& vh) override;
    std::uint64_t MeshKey() const override;

private:
    mutable bool _fontErrorLogged = false;
};

}  // namespace engine
