---@meta
-- Generated from the runtime's bindings; do not edit.

---@enum engine.ContentSizeFitter.FitMode
engine.ContentSizeFitter.FitMode = {
    Unconstrained = 0,
    MinSize = 1,
    PreferredSize = 2,
}
