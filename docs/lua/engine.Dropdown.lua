---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.Dropdown : engine.Behaviour
---@field value integer The index of the chosen option; setting it runs onValueChanged when it changes.
---@field interactable boolean Whether the dropdown accepts input.
---@field captionText engine.Text The Text showing the chosen option's text, or nil.
---@field itemText engine.Text The Text of the list's item template that shows each option's text, or nil.
---@field captionImage engine.Image The Image showing the chosen option's image, or nil.
---@field itemImage engine.Image The Image of the list's item template that shows each option's image, or nil.
---@field template engine.RectTransform The list object, kept inactive while the list is hidden, or nil.
---@field onValueChanged engine.DropdownEvent The event run with the new index when the value changes (engine.DropdownEvent).
---@field optionCount integer How many options there are.
---@field isExpanded boolean Whether the list is open.
engine.Dropdown = {}

---Chooses an option without running onValueChanged.
---@param input integer index of the option
function engine.Dropdown:SetValueWithoutNotify(input) end

---The text of an option; raises an error out of range.
---@param index integer 0 for the first option
---@return string
function engine.Dropdown:GetOptionText(index) end

---Adds options with these texts after the others.
---@param options string[]
function engine.Dropdown:AddOptions(options) end

---Removes every option.
function engine.Dropdown:ClearOptions() end

---Shows the chosen option in the caption again.
function engine.Dropdown:RefreshShownValue() end

---Opens the list over everything else.
function engine.Dropdown:Show() end

---Closes the list.
function engine.Dropdown:Hide() end
