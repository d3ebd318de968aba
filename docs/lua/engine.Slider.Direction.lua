---@meta
-- Generated from the runtime's bindings; do not edit.

---@enum engine.Slider.Direction
engine.Slider.Direction = {
    LeftToRight = 0,
    RightToLeft = 1,
    BottomToTop = 2,
    TopToBottom = 3,
}
