#pragma once
// A one-line or multi-line text entry. A click on it (or the event system selecting it) focuses it;
// while focused it takes the text typed each frame from InputState::inputString() in Update: each
// character is checked against contentType and characterLimit and appended (the caret is always at
// the end), a Backspace removes the last character, and a Return ends the edit of a single-line
// field or of a MultiLineSubmit one (MultiLineNewline starts a new line instead). Deselecting it ends
// the edit too. onValueChanged runs with the text after every change, onEndEdit with the text when an
// edit ends.
//
// The text component shows the text, or one '*' a character for Password and Pin; the placeholder is
// active only while the text is empty. Setting `text` from code validates it the same way, character
// by character, dropping what would not be accepted from the keyboard. A readOnly field takes focus
// but no typing; a field that is not interactable takes neither.
//
// Scene files name it "InputField", with the fields text, characterLimit, contentType ("Standard",
// "IntegerNumber", "DecimalNumber", "Alphanumeric", "Name", "EmailAddress", "Password", "Pin"),
// lineType ("SingleLine", "MultiLineSubmit", "MultiLineNewline"), textComponent (a reference to a
// Text), placeholder (a reference to a Graphic), readOnly and interactable. Main thread only.

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/EnumNames.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Handle.h"
#include "engine/ui/IDeselectHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/ISelectHandler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "engine/core/TypeName.h"

namespace engine {

class FieldReader;

class InputField : public Behaviour, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin };
    enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };
    using OnChangeEvent = UIEvent<std::string>;
    using SubmitEvent = UIEvent<std::string>;

    ENGINE_TYPE_NAME("InputField")

    const std::string& text() const { return _text; }
    // Validates `text` (see above) and runs onValueChanged when the result differs from the text.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);

    // At most this many characters (code points); 0: no limit. Text already longer is not cut. A
    // negative limit is refused with std::invalid_argument (the limit stays); scene files and scripts
    // go through the setter alike.
    int characterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    bool readOnly = false;
    bool interactable = true;
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    const std::shared_ptr<OnChangeEvent> onValueChanged = std::make_shared<OnChangeEvent>();
    const std::shared_ptr<SubmitEvent> onEndEdit = std::make_shared<SubmitEvent>();

    bool isFocused() const { return _focused; }
    bool multiLine() const { return lineType != LineType::SingleLine; }
    // Focuses the field when it is active, enabled and interactable.
    void ActivateInputField();
    // Ends the edit (onEndEdit) if the field is focused.
    void DeactivateInputField();
    // Updates what the text component and the placeholder show; setters do it themselves.
    void ForceLabelUpdate();

    // Whether `c` may follow `before` in a field of `type` (Name may change its case: it returns the
    // character to append, or 0 to refuse it).
    static char32_t Validate(ContentType type, const std::u32string& before, char32_t c);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    static void ReadFields(InputField& field, FieldReader& fields);

protected:
    void Start() override { ForceLabelUpdate(); }
    void Update() override;
    void OnDisable() override { DeactivateInputField(); }

private:
    // The text with `typed` appended where accepted; newlines only in a multi-line field.
    std::u32string Accept(std::u32string text, std::u32string_view typed) const;
    void Change(std::string text);

    std::string _text;
    int _characterLimit = 0;
    bool _focused = false;
};

template <>
struct EnumNames<InputField::ContentType> {
    static constexpr EnumName<InputField::ContentType> values[] = {
        {"Standard", InputField::ContentType::Standard},
        {"IntegerNumber", InputField::ContentType::IntegerNumber},
        {"DecimalNumber", InputField::ContentType::DecimalNumber},
        {"Alphanumeric", InputField::ContentType::Alphanumeric},
        {"Name", InputField::ContentType::Name},
        {"EmailAddress", InputField::ContentType::EmailAddress},
        {"Password", InputField::ContentType::Password},
        {"Pin", InputField::ContentType::Pin},
    };
};

template <>
struct EnumNames<InputField::LineType> {
    static constexpr EnumName<InputField::LineType> values[] = {
        {"SingleLine", InputField::LineType::SingleLine},
        {"MultiLineSubmit", InputField::LineType::MultiLineSubmit},
        {"MultiLineNewline", InputField::LineType::MultiLineNewline},
    };
};

}  // namespace engine
