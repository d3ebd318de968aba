---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Dropdown : engine.Behaviour
---@field value integer
---@field interactable boolean
---@field captionText engine.Text
---@field itemText engine.Text
---@field captionImage engine.Image
---@field itemImage engine.Image
---@field template engine.RectTransform
---@field onValueChanged engine.DropdownEvent
---@field optionCount integer
---@field isExpanded boolean
engine.Dropdown = {}

---@param input integer
function engine.Dropdown:SetValueWithoutNotify(input) end

---@param index integer
---@return string
function engine.Dropdown:GetOptionText(index) end

---@param options string[]
function engine.Dropdown:AddOptions(options) end

function engine.Dropdown:ClearOptions() end

function engine.Dropdown:RefreshShownValue() end

function engine.Dropdown:Show() end

function engine.Dropdown:Hide() end
