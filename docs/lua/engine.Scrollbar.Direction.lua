---@meta
-- Generated from the runtime's bindings; do not edit.

---@enum engine.Scrollbar.Direction
engine.Scrollbar.Direction = {
    LeftToRight = 0,
    RightToLeft = 1,
    BottomToTop = 2,
    TopToBottom = 3,
}
