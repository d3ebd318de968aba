---@meta
-- Generated from the runtime's bindings; do not edit.

---@enum engine.WebRequest.Result
engine.WebRequest.Result = {
    InProgress = 0,
    Success = 1,
    ConnectionError = 2,
    ProtocolError = 3,
    DataProcessingError = 4,
}
