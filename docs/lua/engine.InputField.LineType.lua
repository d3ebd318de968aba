---@meta
-- Generated from the runtime's bindings; do not edit.

---@enum engine.InputField.LineType
engine.InputField.LineType = {
    SingleLine = 0,
    MultiLineSubmit = 1,
    MultiLineNewline = 2,
}
