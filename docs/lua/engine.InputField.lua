---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.InputField : engine.Behaviour
---@field text string
---@field characterLimit integer
---@field contentType engine.InputField.ContentType
---@field lineType engine.InputField.LineType
---@field readOnly boolean
---@field interactable boolean
---@field textComponent engine.Text
---@field placeholder engine.Graphic
---@field onValueChanged engine.InputFieldEvent
---@field onEndEdit engine.InputFieldEvent
---@field isFocused boolean
---@field multiLine boolean
---@field caretPosition integer
---@field selectionAnchorPosition integer
---@field selectedText string
---@field caretBlinkRate number
---@field caretColor engine.Color
---@field selectionColor engine.Color
engine.InputField = {}

---@param input string
function engine.InputField:SetTextWithoutNotify(input) end

function engine.InputField:ActivateInputField() end

function engine.InputField:DeactivateInputField() end

function engine.InputField:ForceLabelUpdate() end

---@param anchor integer
---@param caret integer
function engine.InputField:SetSelection(anchor, caret) end

function engine.InputField:SelectAll() end

---@param typed string
function engine.InputField:Type(typed) end

function engine.InputField:Copy() end

function engine.InputField:Cut() end

function engine.InputField:Paste() end
