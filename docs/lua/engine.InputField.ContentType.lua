---@meta
-- Generated from the runtime's bindings; do not edit.

---@enum engine.InputField.ContentType
engine.InputField.ContentType = {
    Standard = 0,
    IntegerNumber = 1,
    DecimalNumber = 2,
    Alphanumeric = 3,
    Name = 4,
    EmailAddress = 5,
    Password = 6,
    Pin = 7,
}
