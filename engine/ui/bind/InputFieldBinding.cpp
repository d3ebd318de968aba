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
        .Method("SetTextWithoutNotify", &InputField::SetTextWithoutNotify, {"input"})
        .Property("characterLimit", &InputField::characterLimit, &InputField::SetCharacterLimit)
        .Field("contentType", &InputField::contentType)
        .Field("lineType", &InputField::lineType)
        .Field("readOnly", &InputField::readOnly)
        .Field("interactable", &InputField::interactable)
        .Property("textComponent", [](const InputField& f) { return f.textComponent.TryGet(); },
                  [](InputField& f, Text* t) {
                      f.textComponent = Handle<Text>(t);
                      f.ForceLabelUpdate();
                  })
        .Property("placeholder", [](const InputField& f) { return f.placeholder.TryGet(); },
                  [](InputField& f, Graphic* g) {
                      f.placeholder = Handle<Graphic>(g);
                      f.ForceLabelUpdate();
                  })
        .Property("onValueChanged", [](const InputField& f) { return f.onValueChanged; })
        .Property("onEndEdit", [](const InputField& f) { return f.onEndEdit; })
        .Property("isFocused", &InputField::isFocused)
        .Property("multiLine", &InputField::multiLine)
        .Method("ActivateInputField", &InputField::ActivateInputField)
        .Method("DeactivateInputField", &InputField::DeactivateInputField)
        .Method("ForceLabelUpdate", &InputField::ForceLabelUpdate)
        .Property("caretPosition", &InputField::caretPosition, &InputField::SetCaretPosition)
        .Property("selectionAnchorPosition", &InputField::selectionAnchorPosition)
        .Property("selectedText", &InputField::selectedText)
        .Method("SetSelection", &InputField::SetSelection, {"anchor", "caret"})
        .Method("SelectAll", &InputField::SelectAll)
        .Method("Type", &InputField::Type, {"typed"})
        .Method("Copy", &InputField::Copy)
        .Method("Cut", &InputField::Cut)
        .Method("Paste", &InputField::Paste)
        .Field("caretBlinkRate", &InputField::caretBlinkRate)
        .Field("caretColor", &InputField::caretColor)
        .Field("selectionColor", &InputField::selectionColor);
    b.Enum<InputField::ContentType>("engine.InputField.ContentType");
    b.Enum<InputField::LineType>("engine.InputField.LineType");
}

const lua::BindingRegistrar registrar{"engine.InputField", Bind};

}  // namespace
