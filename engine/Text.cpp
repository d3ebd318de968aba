#include "engine/Text.h"

#include "engine/FieldReader.h"

namespace engine {

std::string Text::PlainText() const {
    if (!supportRichText) return text;
    // Only well-formed colour tags are markup: "<color=" up to the next ">", and "</color>".
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, 7, "<color=") == 0) {
            const std::size_t close = text.find('>', i + 7);
            if (close != std::string::npos && text.find('<', i + 1) > close) {
                i = close + 1;
                continue;
            }
        }
        if (text.compare(i, 8, "</color>") == 0) {
            i += 8;
            continue;
        }
        plain.push_back(text[i++]);
    }
    return plain;
}

void Text::ReadFields(Text& label, FieldReader& fields) {
    ReadGraphicFields(label, fields);
    fields.Read("text", label.text);
    fields.Read("fontSize", label.fontSize);
    fields.Read("supportRichText", label.supportRichText);
}

}  // namespace engine
