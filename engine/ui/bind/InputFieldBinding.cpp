// engine.InputField: a text entry, its content and line types, and its text events.

#include <string>

#include "engine/ui/InputField.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "engine/ui/bind/UIEventBinding.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    // onValueChanged and onEndEdit are events of the same type.
    lua::BindUIEvent<std::string>(b, "engine.InputFieldEvent");
    b.Class<InputField>("engine.InputField")
        .Base<Behaviour>()
        .Property("text", [](const InputField& f) { return f.text(); }, [](InputField& f, std::string t) { f.SetText(t); })
        .Doc("The field's text; setting it drops what the keyboard would not accept and runs onValueChanged when "
             "it changes.")
        .Method("SetTextWithoutNotify", &InputField::SetTextWithoutNotify, {"input"})
        .Doc("Sets the text (checked the same way) without running onValueChanged.", {{"input", "the new text"}})
        .Property("characterLimit", &InputField::characterLimit, &InputField::SetCharacterLimit)
        .Doc("At most this many characters; 0 for no limit; raises an error for a negative one.")
        .Field("contentType", &InputField::contentType)
        .Doc("What may be typed: Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, "
             "Password or Pin (engine.InputField.ContentType).")
        .Field("lineType", &InputField::lineType)
        .Doc("SingleLine, MultiLineSubmit or MultiLineNewline (engine.InputField.LineType): whether Return ends "
             "the edit or starts a line.")
        .Field("readOnly", &InputField::readOnly)
        .Doc("Whether the field takes focus but no typing.")
        .Field("interactable", &InputField::interactable)
        .Doc("Whether the field takes focus at all.")
        .Property("textComponent", [](const InputField& f) { return f.textComponent.TryGet(); },
                  [](InputField& f, Text* t) {
                      f.textComponent = Handle<Text>(t);
                      f.ForceLabelUpdate();
                  })
        .Doc("The Text that shows the field's text (one '*' a character for Password and Pin), or nil.")
        .Property("placeholder", [](const InputField& f) { return f.placeholder.TryGet(); },
                  [](InputField& f, Graphic* g) {
                      f.placeholder = Handle<Graphic>(g);
                      f.ForceLabelUpdate();
                  })
        .Doc("The graphic shown while the text is empty, or nil.")
        .Property("onValueChanged", [](const InputField& f) { return f.onValueChanged; })
        .Doc("The event run with the text after every change (engine.InputFieldEvent).")
        .Property("onEndEdit", [](const InputField& f) { return f.onEndEdit; })
        .Doc("The event run with the text when an edit ends (engine.InputFieldEvent).")
        .Property("isFocused", &InputField::isFocused)
        .Doc("Whether the field is being edited.")
        .Property("multiLine", &InputField::multiLine)
        .Doc("Whether the line type allows more than one line.")
        .Method("ActivateInputField", &InputField::ActivateInputField)
        .Doc("Focuses the field when it is active, enabled and interactable.")
        .Method("DeactivateInputField", &InputField::DeactivateInputField)
        .Doc("Ends the edit (running onEndEdit) when the field is focused.")
        .Method("ForceLabelUpdate", &InputField::ForceLabelUpdate)
        .Doc("Updates what the text component and the placeholder show.")
        .Property("caretPosition", &InputField::caretPosition, &InputField::SetCaretPosition)
        .Doc("The caret's place in characters from 0 before the first; setting it (clamped) ends a selection.")
        .Property("selectionAnchorPosition", &InputField::selectionAnchorPosition)
        .Doc("Where the selection starts, in characters; the caret is its other end.")
        .Property("selectedText", &InputField::selectedText)
        .Doc("The selected text, or empty.")
        .Method("SetSelection", &InputField::SetSelection, {"anchor", "caret"})
        .Doc("Selects from `anchor` to `caret`, each clamped to the text, the caret at `caret`.",
             {{"anchor", "character place where the selection starts"}, {"caret", "character place of the caret"}})
        .Method("SelectAll", &InputField::SelectAll)
        .Doc("Selects the whole text.")
        .Method("Type", &InputField::Type, {"typed"})
        .Doc("Types at the caret as the keyboard would, focusing the field first; nothing when it cannot be "
             "focused or is read-only.",
             {{"typed", "text; \"\\b\" a Backspace, \"\\x7f\" a Delete, \"\\n\" a Return"}})
        .Method("Copy", &InputField::Copy)
        .Doc("Copies the selection to the clipboard (not of a password or pin).")
        .Method("Cut", &InputField::Cut)
        .Doc("Cuts the selection to the clipboard.")
        .Method("Paste", &InputField::Paste)
        .Doc("Types the clipboard's text at the caret.")
        .Field("caretBlinkRate", &InputField::caretBlinkRate)
        .Doc("Caret blinks a second of unscaled time; 0 keeps it shown.")
        .Field("caretColor", &InputField::caretColor)
        .Doc("The caret's colour.")
        .Field("selectionColor", &InputField::selectionColor)
        .Doc("The selection highlight's colour.");
    b.Enum<InputField::ContentType>("engine.InputField.ContentType");
    b.Enum<InputField::LineType>("engine.InputField.LineType");
}

const lua::BindingRegistrar registrar{"engine.InputField", Bind};

}  // namespace
