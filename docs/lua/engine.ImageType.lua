---@meta
-- Generated from the runtime's bindings; do not edit.

---@enum engine.ImageType
engine.ImageType = {
    Simple = 0,
    Sliced = 1,
    Filled = 2,
    Tiled = 3,
}
