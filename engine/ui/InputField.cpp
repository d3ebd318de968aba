#include "engine/ui/InputField.h"
#include "engine/core/CloneMap.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Utf8Decoder.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Clipboard.h"
#include "engine/text/Font.h"
#include "engine/text/TextGenerator.h"
#include "engine/ui/InputCaret.h"

namespace engine {

namespace {
const bool inputFieldRegistered = ComponentRegistry::Register<InputField>(&InputField::ReadFields, &InputField::CopyFields);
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

void InputField::SetText(const std::string& text) {
    Change(Encode(Accept({}, Utf8Decoder::Decode(text))));
    SetCaretPosition(_caret);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    _text = Encode(Accept({}, Utf8Decoder::Decode(text)));
    ForceLabelUpdate();
    SetCaretPosition(_caret);
}

void InputField::Change(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    const int length = static_cast<int>(Utf8Decoder::Decode(_text).size());
    _caret = std::min(_caret, length);
    _anchor = std::min(_anchor, length);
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
    if (!_focused) {
        _focused = true;
        SetCaretPosition(static_cast<int>(Utf8Decoder::Decode(_text).size()));
    }
    ShowCaret();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    _focused = false;
    ShowCaret();
    const auto event = onEndEdit;
    event->Invoke(_text);
}

void InputField::SetCaretPosition(int position) { SetSelection(position, position); }

void InputField::SetSelection(int anchor, int caret) {
    const int length = static_cast<int>(Utf8Decoder::Decode(_text).size());
    _anchor = std::clamp(anchor, 0, length);
    _caret = std::clamp(caret, 0, length);
    Moved();
}

void InputField::SelectAll() { SetSelection(0, static_cast<int>(Utf8Decoder::Decode(_text).size())); }

std::string InputField::selectedText() const {
    const std::u32string text = Utf8Decoder::Decode(_text);
    const auto [from, to] = std::minmax(_anchor, _caret);
    return Encode(std::u32string_view(text).substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
}

void InputField::Moved() {
    _blinkStart = engine().time().unscaledTime;
    ShowCaret();
}

bool InputField::Edit(std::u32string_view typed) {
    std::u32string text = Utf8Decoder::Decode(_text);
    auto from = static_cast<std::size_t>(std::min(_anchor, _caret));
    auto to = static_cast<std::size_t>(std::max(_anchor, _caret));
    std::size_t caret = static_cast<std::size_t>(_caret);
    const auto removeSelection = [&] {
        if (from == to) return false;
        text.erase(from, to - from);
        caret = from;
        to = from;
        return true;
    };
    bool submit = false;
    for (char32_t c : typed) {
        if (c == '\b') {
            if (!removeSelection() && caret > 0) text.erase(--caret, 1);
        } else if (c == 0x7F) {
            if (!removeSelection() && caret < text.size()) text.erase(caret, 1);
        } else if ((c == '\n' || c == '\r') && lineType != LineType::MultiLineNewline) {
            submit = true;
            break;
        } else {
            const std::u32string accepted = Accept(text.substr(0, caret), std::u32string(1, c));
            if (accepted.size() == caret) continue;  // refused: the selection stays
            removeSelection();
            if (_characterLimit > 0 && text.size() >= static_cast<std::size_t>(_characterLimit)) continue;
            text.insert(caret, 1, accepted.back());
            ++caret;
        }
        from = to = caret;
    }
    _caret = _anchor = static_cast<int>(caret);
    Change(Encode(text));
    Moved();
    return submit;
}

void InputField::Type(const std::string& typed) {
    ActivateInputField();
    if (!_focused || readOnly) return;
    if (Edit(Utf8Decoder::Decode(typed))) DeactivateInputField();
}

void InputField::Copy() const {
    if (contentType == ContentType::Password || contentType == ContentType::Pin || _anchor == _caret) return;
    Clipboard::SetText(selectedText());
}

void InputField::Cut() {
    Copy();
    if (readOnly || _anchor == _caret) return;
    Edit(U"\b");
}

void InputField::Paste() {
    if (readOnly) return;
    std::u32string pasted = Utf8Decoder::Decode(Clipboard::GetText());
    if (!multiLine()) std::erase_if(pasted, [](char32_t c) { return c == '\n' || c == '\r'; });
    Edit(pasted);
}

void InputField::ReadKeys() {
    const InputState& input = InputState::Of(engine());
    const bool shift = input.GetKey(KeyCode::LeftShift) || input.GetKey(KeyCode::RightShift);
    const bool control = input.GetKey(KeyCode::LeftControl) || input.GetKey(KeyCode::RightControl);
    const int length = static_cast<int>(Utf8Decoder::Decode(_text).size());
    const auto move = [&](int to, int collapsed) {
        if (shift) SetSelection(_anchor, to);
        else SetCaretPosition(_anchor != _caret ? collapsed : to);
    };
    if (input.GetKeyDown(KeyCode::LeftArrow)) move(_caret - 1, std::min(_anchor, _caret));
    if (input.GetKeyDown(KeyCode::RightArrow)) move(_caret + 1, std::max(_anchor, _caret));
    if (input.GetKeyDown(KeyCode::Home)) move(0, 0);
    if (input.GetKeyDown(KeyCode::End)) move(length, length);
    if (!control) return;
    if (input.GetKeyDown(KeyCode::A)) SelectAll();
    if (input.GetKeyDown(KeyCode::C)) Copy();
    if (input.GetKeyDown(KeyCode::X)) Cut();
    if (input.GetKeyDown(KeyCode::V)) Paste();
}

void InputField::Update() {
    if (!_focused) return;
    ReadKeys();
    const InputState& input = InputState::Of(engine());
    const bool control = input.GetKey(KeyCode::LeftControl) || input.GetKey(KeyCode::RightControl);
    const std::string& typed = input.inputString();
    // With Control held, letters are commands, not text.
    if (!typed.empty() && !readOnly && !control && Edit(Utf8Decoder::Decode(typed))) DeactivateInputField();
    ShowCaret();
}

TextLayout InputField::CaretLayout() const {
    const Text* label = textComponent.TryGet();
    if (!label) return {};
    const auto* rect = dynamic_cast<const RectTransform*>(&label->transform());
    TextGenerationSettings settings = label->GenerationSettings(rect ? rect->rect() : Rect{});
    settings.carets = true;
    try {
        return TextGenerator::Generate(label->text, settings, label->Atlas());
    } catch (const Font::LoadError&) {
        return {};
    }
}

std::size_t InputField::CaretPlace(const TextLayout& layout, int index) const {
    // The label shows one byte a character of a password; otherwise the text itself.
    const Text* label = textComponent.TryGet();
    std::size_t source = static_cast<std::size_t>(std::max(index, 0));
    if (label && label->text == _text) source = Encode(Utf8Decoder::Decode(_text).substr(0, source)).size();
    std::size_t best = 0;
    for (std::size_t i = 0; i < layout.carets.size(); ++i)
        if (layout.carets[i].source <= source) best = i;
    return best;
}

int InputField::IndexAt(Vector2 screenPoint) const {
    const Text* label = textComponent.TryGet();
    const auto* rect = label ? dynamic_cast<const RectTransform*>(&label->transform()) : nullptr;
    if (!rect) return -1;
    const auto inverse = rect->localToWorld().Inverse();
    if (!inverse) return -1;
    const Vector2 p = inverse->Apply(screenPoint);
    const TextLayout layout = CaretLayout();
    if (layout.carets.empty()) return -1;
    // The line under the point (the nearest one above or below the text), then the nearest place on it.
    std::size_t line = 0;
    float bestDistance = 1e30f;
    for (std::size_t l = 0; l < layout.lines.size(); ++l) {
        const float top = layout.lines[l].baseline + layout.lines[l].ascender, bottom = top - layout.lines[l].height;
        const float distance = p.y > top ? p.y - top : p.y < bottom ? bottom - p.y : 0;
        if (distance < bestDistance) bestDistance = distance, line = l;
    }
    const TextLayout::Caret* nearest = nullptr;
    for (const TextLayout::Caret& c : layout.carets)
        if (c.line == line && (!nearest || std::abs(c.x - p.x) < std::abs(nearest->x - p.x))) nearest = &c;
    if (!nearest) return -1;
    if (label->text != _text) return static_cast<int>(nearest->source);
    return static_cast<int>(Utf8Decoder::Decode(std::string_view(_text).substr(0, std::min(nearest->source, _text.size()))).size());
}

InputCaret* InputField::Caret() {
    Text* label = textComponent.TryGet();
    auto* labelRect = label ? dynamic_cast<RectTransform*>(&label->transform()) : nullptr;
    if (!labelRect) return nullptr;
    InputCaret* caret = _caretGraphic.TryGet();
    if (!caret) {
        GameObject& go = engine().CreateGameObject(gameObject().name() + " Input Caret", labelRect->parent(), true);
        go.transform().SetSiblingIndex(labelRect->GetSiblingIndex());
        caret = &go.AddComponent<InputCaret>();
        _caretGraphic = Handle<InputCaret>(caret);
    }
    // Over the text's rectangle, wherever the text is.
    auto& rect = static_cast<RectTransform&>(caret->transform());
    if (rect.parent() != labelRect->parent()) rect.SetParent(labelRect->parent());
    rect.SetAnchorMin(labelRect->anchorMin());
    rect.SetAnchorMax(labelRect->anchorMax());
    rect.SetPivot(labelRect->pivot());
    rect.SetSizeDelta(labelRect->sizeDelta());
    rect.SetAnchoredPosition3D(labelRect->anchoredPosition3D());
    rect.localScale = labelRect->localScale;
    rect.localEulerAngles = labelRect->localEulerAngles;
    return caret;
}

void InputField::ShowCaret() {
    if (!_focused) {
        if (InputCaret* caret = _caretGraphic.TryGet()) caret->Show({}, selectionColor, {}, caretColor);
        return;
    }
    InputCaret* caret = Caret();
    if (!caret) return;
    const TextLayout layout = CaretLayout();
    if (layout.carets.empty() || layout.lines.empty()) {
        caret->Show({}, selectionColor, {}, caretColor);
        return;
    }
    const auto lineBox = [&](std::size_t line, float x0, float x1) {
        const TextLayout::Line& l = layout.lines[line];
        const float top = l.baseline + l.ascender;
        return Rect{x0, top - l.height, x1 - x0, l.height};
    };
    std::vector<Rect> selection;
    if (_anchor != _caret) {
        const TextLayout::Caret& from = layout.carets[CaretPlace(layout, std::min(_anchor, _caret))];
        const TextLayout::Caret& to = layout.carets[CaretPlace(layout, std::max(_anchor, _caret))];
        for (std::size_t line = from.line; line <= to.line && line < layout.lines.size(); ++line) {
            const float x0 = line == from.line ? from.x : layout.lines[line].x;
            float x1 = line == to.line ? to.x : layout.lines[line].x + layout.lines[line].width;
            if (x1 > x0) selection.push_back(lineBox(line, x0, x1));
        }
    }
    Rect shown;
    const double period = caretBlinkRate > 0 ? 1.0 / caretBlinkRate : 0;
    const double since = engine().time().unscaledTime - _blinkStart;
    const bool visible = period <= 0 || std::fmod(since, period) < period / 2;
    if (visible && !readOnly) {
        const TextLayout::Caret& at = layout.carets[CaretPlace(layout, _caret)];
        const float width = static_cast<float>(std::max(1, caretWidth));
        shown = lineBox(at.line, at.x, at.x + width);
    }
    caret->Show(std::move(selection), selectionColor, shown, caretColor);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
    if (!_focused) return;
    const int index = IndexAt(eventData.position);
    if (index < 0) return;
    const InputState& input = InputState::Of(engine());
    const bool shift = input.GetKey(KeyCode::LeftShift) || input.GetKey(KeyCode::RightShift);
    if (shift) SetSelection(_anchor, index);
    else SetCaretPosition(index);
}

void InputField::OnBeginDrag(PointerEventData& eventData) { OnDrag(eventData); }

void InputField::OnDrag(PointerEventData& eventData) {
    if (!_focused || eventData.button != PointerEventData::InputButton::Left) return;
    if (const int index = IndexAt(eventData.position); index >= 0) SetSelection(_anchor, index);
}

void InputField::OnDestroy() {
    if (InputCaret* caret = _caretGraphic.TryGet()) engine().Destroy(caret->gameObject());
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

// The clone starts without focus; its caret graphic is made afresh when it is focused.
void InputField::CopyFields(const InputField& from, InputField& to, const CloneMap& map) {
    to.contentType = from.contentType;
    to.lineType = from.lineType;
    to.readOnly = from.readOnly;
    to.interactable = from.interactable;
    to.textComponent = map.Map(from.textComponent);
    to.placeholder = map.Map(from.placeholder);
    to.caretBlinkRate = from.caretBlinkRate;
    to.caretWidth = from.caretWidth;
    to.caretColor = from.caretColor;
    to.selectionColor = from.selectionColor;
    to._characterLimit = from._characterLimit;
    to._text = from._text;
}

}  // namespace engine
