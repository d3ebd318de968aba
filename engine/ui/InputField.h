#pragma once
// A one-line or multi-line text entry. A click on it (or the event system selecting it) focuses it;
// while focused it takes the text typed each frame from InputState::inputString() in Update: each
// character is checked against contentType and characterLimit (with the text before the caret) and
// inserted at the caret, in place of the selection when there is one; a Backspace removes the
// selection or the character before the caret, a Delete the selection or the character after it, and
// a Return ends the edit of a single-line field or of a MultiLineSubmit one (MultiLineNewline starts a
// new line instead). Deselecting it ends the edit too. onValueChanged runs with the text after every
// change, onEndEdit with the text when an edit ends.
//
// The caret (positions count characters, code points, from 0 before the first) starts at the end when
// the field is focused; a press on the text puts it at the character boundary nearest the pointer, a
// drag from there selects up to the pointer, and a press with Shift held selects from the caret. The
// arrow keys move it a character (with Shift: the selection's end), Home and End to the start and end
// of the text; Ctrl+A selects everything, Ctrl+C copies the selection to the Clipboard, Ctrl+X cuts
// it and Ctrl+V pastes the clipboard's text as if typed. While focused, the field draws the
// selection's highlight (selectionColor) and the caret (caretColor, caretWidth) over its text, the
// caret blinking caretBlinkRate times a second of unscaled time (0: always shown) and shown at once
// after every edit or move. Type() types from code (a script) as the keyboard does.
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
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDeselectHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/ISelectHandler.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "engine/core/TypeName.h"

namespace engine {

class CloneMap;
class FieldReader;

class InputCaret;

class InputField : public Behaviour,
                   public IPointerClickHandler,
                   public IPointerDownHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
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

    float caretBlinkRate = 0.85f;
    int caretWidth = 1;
    Color caretColor{0.196f, 0.196f, 0.196f, 1};
    Color selectionColor{0.659f, 0.808f, 1, 0.753f};

    // The caret and the selection (from the anchor to the caret, either way round), in characters.
    int caretPosition() const { return _caret; }
    int selectionAnchorPosition() const { return _anchor; }
    // Moves the caret (clamped to the text) and ends any selection.
    void SetCaretPosition(int position);
    // Selects from `anchor` to `caret` (each clamped), the caret at `caret`.
    void SetSelection(int anchor, int caret);
    void SelectAll();
    std::string selectedText() const;
    // Types `typed` at the caret as the keyboard would ('\b' a Backspace, '\x7f' a Delete, '\n' a
    // Return), focusing the field first; nothing when it cannot be focused or is read-only.
    void Type(const std::string& typed);
    // The clipboard's part: copy the selection (not of a password or pin), cut it, paste at the caret.
    void Copy() const;
    void Cut();
    void Paste();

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
    void OnPointerDown(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    static void ReadFields(InputField& field, FieldReader& fields);
    static void CopyFields(const InputField& from, InputField& to, const CloneMap& map);

protected:
    void Start() override { ForceLabelUpdate(); }
    void Update() override;
    void OnDisable() override { DeactivateInputField(); }
    void OnDestroy() override;

private:
    // The text with `typed` appended where accepted; newlines only in a multi-line field.
    std::u32string Accept(std::u32string text, std::u32string_view typed) const;
    void Change(std::string text);
    // Edits the text at the caret with what was typed; true when a Return ended the edit.
    bool Edit(std::u32string_view typed);
    void ReadKeys();
    void Moved();
    // The text component's layout with its caret places, and the caret place of character `index`.
    TextLayout CaretLayout() const;
    std::size_t CaretPlace(const TextLayout& layout, int index) const;
    // The character boundary nearest `screenPoint`, or -1 without a text component.
    int IndexAt(Vector2 screenPoint) const;
    void ShowCaret();
    InputCaret* Caret();

    std::string _text;
    int _characterLimit = 0;
    bool _focused = false;
    int _caret = 0, _anchor = 0;
    double _blinkStart = 0;
    Handle<InputCaret> _caretGraphic;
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
