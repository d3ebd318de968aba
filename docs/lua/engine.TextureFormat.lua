---@meta
-- Generated from the runtime's bindings; do not edit.

---@enum engine.TextureFormat
engine.TextureFormat = {
    RGB24 = 0,
    RGBA32 = 1,
}
