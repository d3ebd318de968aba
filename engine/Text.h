#pragma once
// A UI label. The text is kept exactly as set, colour markup included ("<color=red>…</color>"): the
// renderer interprets the markup when rich text is on; reading `text` gives back what was written.
// Scene files name it "Text", with the fields text, fontSize, supportRichText, color and raycastTarget.

#include <string>

#include "engine/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    std::string TypeName() const override { return "Text"; }

    std::string text;
    int fontSize = 14;
    bool supportRichText = true;

    // The text with the colour markup taken out (what the label shows, without its colours).
    std::string PlainText() const;

    static void ReadFields(Text& text, FieldReader& fields);
};

}  // namespace engine
