---@meta
-- Generated from the runtime's bindings; do not edit.

---@enum engine.TouchPhase
engine.TouchPhase = {
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
}
