---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.InputField : engine.Behaviour
---@field text string The field's text; setting it drops what the keyboard would not accept and runs onValueChanged when it changes.
---@field characterLimit integer At most this many characters; 0 for no limit; raises an error for a negative one.
---@field contentType engine.InputField.ContentType What may be typed: Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password or Pin (engine.InputField.ContentType).
---@field lineType engine.InputField.LineType SingleLine, MultiLineSubmit or MultiLineNewline (engine.InputField.LineType): whether Return ends the edit or starts a line.
---@field readOnly boolean Whether the field takes focus but no typing.
---@field interactable boolean Whether the field takes focus at all.
---@field textComponent engine.Text The Text that shows the field's text (one '*' a character for Password and Pin), or nil.
---@field placeholder engine.Graphic The graphic shown while the text is empty, or nil.
---@field onValueChanged engine.InputFieldEvent The event run with the text after every change (engine.InputFieldEvent).
---@field onEndEdit engine.InputFieldEvent The event run with the text when an edit ends (engine.InputFieldEvent).
---@field isFocused boolean Whether the field is being edited.
---@field multiLine boolean Whether the line type allows more than one line.
---@field caretPosition integer The caret's place in characters from 0 before the first; setting it (clamped) ends a selection.
---@field selectionAnchorPosition integer Where the selection starts, in characters; the caret is its other end.
---@field selectedText string The selected text, or empty.
---@field caretBlinkRate number Caret blinks a second of unscaled time; 0 keeps it shown.
---@field caretColor engine.Color The caret's colour.
---@field selectionColor engine.Color The selection highlight's colour.
engine.InputField = {}

---Sets the text (checked the same way) without running onValueChanged.
---@param input string the new text
function engine.InputField:SetTextWithoutNotify(input) end

---Focuses the field when it is active, enabled and interactable.
function engine.InputField:ActivateInputField() end

---Ends the edit (running onEndEdit) when the field is focused.
function engine.InputField:DeactivateInputField() end

---Updates what the text component and the placeholder show.
function engine.InputField:ForceLabelUpdate() end

---Selects from `anchor` to `caret`, each clamped to the text, the caret at `caret`.
---@param anchor integer character place where the selection starts
---@param caret integer character place of the caret
function engine.InputField:SetSelection(anchor, caret) end

---Selects the whole text.
function engine.InputField:SelectAll() end

---Types at the caret as the keyboard would, focusing the field first; nothing when it cannot be focused or is read-only.
---@param typed string text; "\b" a Backspace, "\x7f" a Delete, "\n" a Return
function engine.InputField:Type(typed) end

---Copies the selection to the clipboard (not of a password or pin).
function engine.InputField:Copy() end

---Cuts the selection to the clipboard.
function engine.InputField:Cut() end

---Types the clipboard's text at the caret.
function engine.InputField:Paste() end
