#include "engine/ui/InputField.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Utf8Decoder.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {

namespace {
const bool inputFieldRegistered = ComponentRegistry::Register<InputField>(&InputField::ReadFields);
}  // namespace

namespace {

std::string Encode(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char32_t Upper(char32_t c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }
char32_t Lower(char32_t c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }
bool Has(const std::u32string& text, char32_t c) { return text.find(c) != std::u32string::npos; }

}  // namespace

char32_t InputField::Validate(ContentType type, const std::u32string& before, char32_t c) {
    if (c == 0 || c == '\b' || c == 0x7F) return 0;
    switch (type) {
        case ContentType::Standard:
        case ContentType::Password: return c;
        case ContentType::Pin: return IsDigit(c) ? c : 0;
        case ContentType::IntegerNumber:
            if (IsDigit(c)) return c;
            return c == '-' && before.empty() ? c : 0;
        case ContentType::DecimalNumber:
            if (IsDigit(c)) return c;
            if (c == '-') return before.empty() ? c : 0;
            return c == '.' && !Has(before, '.') ? c : 0;
        case ContentType::Alphanumeric: return IsDigit(c) || IsAsciiLetter(c) ? c : 0;
        case ContentType::Name: {
            // Letters, each word starting with a capital; single spaces and apostrophes between them.
            const char32_t last = before.empty() ? 0 : before.back();
            const bool wordStart = before.empty() || last == ' ';
            if (IsAsciiLetter(c)) return wordStart ? Upper(c) : Lower(c);
            if (c >= 0x80 && c != 0xA0) return c;  // letters of other scripts, as typed
            if (c == ' ') return !before.empty() && last != ' ' && last != '\'' ? c : 0;
            if (c == '\'') return !before.empty() && last != ' ' && last != '\'' && !Has(before, '\'') ? c : 0;
            return 0;
        }
        case ContentType::EmailAddress: {
            if (IsDigit(c) || IsAsciiLetter(c)) return c;
            if (c == '@') return !Has(before, '@') ? c : 0;
            if (c == '.') return !before.empty() && before.back() != '.' ? c : 0;
            static const std::u32string kSymbols = U"!#$%&'*+-/=?^_`{|}~";
            return Has(kSymbols, c) ? c : 0;
        }
    }
    return 0;
}

std::u32string InputField::Accept(std::u32string text, std::u32string_view typed) const {
    for (char32_t c : typed) {
        if (_characterLimit > 0 && text.size() >= static_cast<std::size_t>(_characterLimit)) break;
        if (c == '\r') continue;
        if (c == '\n') {
            if (lineType == LineType::MultiLineNewline && contentType == ContentType::Standard) text += c;
            continue;
        }
        if (c < 0x20) continue;
        if (const char32_t accepted = Validate(contentType, text, c)) text += accepted;
    }
    return text;
}

void InputField::SetText(const std::string& text) { Change(Encode(Accept({}, Utf8Decoder::Decode(text)))); }

void InputField::SetTextWithoutNotify(const std::string& text) {
    _text = Encode(Accept({}, Utf8Decoder::Decode(text)));
    ForceLabelUpdate();
}

void InputField::Change(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    ForceLabelUpdate();
    // The event is kept alive for the call: a listener may destroy the field.
    const auto event = onValueChanged;
    event->Invoke(_text);
}

void InputField::ForceLabelUpdate() {
    if (Text* label = textComponent.TryGet()) {
        if (contentType == ContentType::Password || contentType == ContentType::Pin)
            label->text.assign(Utf8Decoder::Decode(_text).size(), '*');
        else
            label->text = _text;
        label->SetVerticesDirty();
    }
    if (Graphic* hint = placeholder.TryGet()) hint->gameObject().SetActive(_text.empty());
}

void InputField::ActivateInputField() {
    if (!interactable || !isActiveAndEnabled() || IsDestroyPending()) return;
    _focused = true;
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    _focused = false;
    const auto event = onEndEdit;
    event->Invoke(_text);
}

void InputField::Update() {
    if (!_focused) return;
    const std::string& typed = InputState::Of(engine()).inputString();
    if (typed.empty() || readOnly) return;
    std::u32string text = Utf8Decoder::Decode(_text);
    std::u32string pending;
    bool submit = false;
    const std::u32string input = Utf8Decoder::Decode(typed);
    for (char32_t c : input) {
        if (c == '\b') {
            text = Accept(std::move(text), pending);
            pending.clear();
            if (!text.empty()) text.pop_back();
        } else if ((c == '\n' || c == '\r') && lineType != LineType::MultiLineNewline) {
            submit = true;
            break;
        } else {
            pending += c;
        }
    }
    text = Accept(std::move(text), pending);
    Change(Encode(text));
    if (submit) DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnSelect(BaseEventData&) { ActivateInputField(); }

void InputField::OnDeselect(BaseEventData&) { DeactivateInputField(); }

void InputField::SetCharacterLimit(int limit) {
    if (limit < 0)
        throw std::invalid_argument("characterLimit must be 0 (no limit) or more, not " + std::to_string(limit));
    _characterLimit = limit;
}

void InputField::ReadFields(InputField& field, FieldReader& fields) {
    fields.Read("characterLimit", field, &InputField::SetCharacterLimit);
    fields.ReadEnum("contentType", field.contentType);
    fields.ReadEnum("lineType", field.lineType);
    fields.Read("readOnly", field.readOnly);
    fields.Read("interactable", field.interactable);
    fields.ReadRef("textComponent", field.textComponent);
    fields.ReadRef("placeholder", field.placeholder);
    // The text last: it is checked against the type and the limit read above.
    std::string text;
    if (fields.Read("text", text)) {
        field.SetTextWithoutNotify(text);
        if (field.text() != text)
            fields.Fail("text", "'" + text + "' is not a valid text for this field (it would read '" + field.text() + "')");
    }
}

}  // namespace engine
