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
engine.InputField = {}

---@param input string
function engine.InputField:SetTextWithoutNotify(input) end

function engine.InputField:ActivateInputField() end

function engine.InputField:DeactivateInputField() end

function engine.InputField:ForceLabelUpdate() end
