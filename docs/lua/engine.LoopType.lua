---@meta
-- Generated from the runtime's bindings; do not edit.

---@enum engine.LoopType
engine.LoopType = {
    Restart = 0,
    Yoyo = 1,
    Incremental = 2,
}
