#pragma once
// A UI label. The text is kept exactly as set, colour markup included ("<color=red>…</color>"): the
// layout interprets the markup when rich text is on; reading `text` gives back what was written.
// Scene files name it "Text", with the fields text, fontSize, supportRichText, color, raycastTarget,
// font (a font name for FontLibrary), alignment ("UpperLeft" … "LowerRight"), horizontalOverflow
// ("Wrap", "Overflow"), verticalOverflow ("Truncate", "Overflow"), lineSpacing, resizeTextForBestFit,
// resizeTextMinSize and resizeTextMaxSize. The font, fontSize and the two best-fit sizes are checked by
// their setters, which a scene file and a script go through alike; a file's resizeTextMinSize must also
// not be above its resizeTextMaxSize (a script sets the two one at a time, and best fit with such a
// pair keeps to resizeTextMinSize).
//
// As a layout element (ILayoutElement, priority 0) a label wants the size of its text laid out at its
// settings and fontSize (best fit left out): preferredWidth with no width limit (only "\n" breaks
// lines), preferredHeight wrapped at its rectangle's current width (when horizontalOverflow wraps).
// Minimum sizes are 0 and flexible ones unset; an empty text, or a font that is not found, wants 0 x 0.
// A change of the text or of a setting that shapes it re-lays out what depends on the label (its
// ContentSizeFitter, the layout group above) in the next layout pass, as does a change of its width.

#include <string>

#include "engine/text/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/text/HorizontalWrapMode.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/core/RectTransform.h"
#include "engine/text/TextAnchor.h"
#include "engine/text/TextGenerationSettings.h"
#include "engine/text/TextLayout.h"
#include "engine/text/VerticalWrapMode.h"
#include "engine/core/TypeName.h"

namespace engine {

class CloneMap;

class Text : public Graphic, public ILayoutElement {
public:
    ENGINE_TYPE_NAME("Text")

    std::string text;
    bool supportRichText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1;
    bool resizeTextForBestFit = false;

    // Each setter below refuses a bad value with std::invalid_argument, whose message names the setting
    // and the value, and leaves the label as it was.
    // The name of the label's font in FontLibrary::Shared(); a name the library does not find is
    // refused (the message says where it looked), so that no file or script leaves a label looking for a
    // missing font every frame.
    const std::string& font() const { return _font; }
    void SetFont(const std::string& name);
    // Pixel sizes from 1 to Font::kMaxPixelSize.
    int fontSize() const { return _fontSize; }
    void SetFontSize(int size);
    int resizeTextMinSize() const { return _resizeTextMinSize; }
    void SetResizeTextMinSize(int size);
    int resizeTextMaxSize() const { return _resizeTextMaxSize; }
    void SetResizeTextMaxSize(int size);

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

    float minWidth() const override { return 0; }
    float preferredWidth() const override { return PreferredSize().x; }
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override { return PreferredSize().y; }
    float flexibleHeight() const override { return -1; }
    int layoutPriority() const override { return 0; }
    std::uint64_t LayoutInputKey() const override;

    static void ReadFields(Text& text, FieldReader& fields);
    static void CopyFields(const Text& from, Text& to, const CloneMap& map);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // One quad a visible glyph, over its picture in the atlas, in the glyph's colour. A label whose
    // font is not found draws nothing (the reason goes to the engine log once).
    void OnPopulateMesh(VertexHelper& vh) override;
    std::uint64_t MeshKey() const override;
    bool UsesPixelScale() const override { return true; }

private:
    // A digest of the text and of the settings that shape its layout (colour left out).
    std::uint64_t ShapeKey() const;
    // The preferred width (unlimited) and height (at the current width), cached by LayoutInputKey.
    Vector2 PreferredSize() const;

    std::string _font{FontLibrary::kDefaultFont};
    int _fontSize = 14;
    int _resizeTextMinSize = 10;
    int _resizeTextMaxSize = 40;
    mutable bool _fontErrorLogged = false;
    mutable std::uint64_t _measuredKey = 0;
    mutable Vector2 _measured;
};

}  // namespace engine
