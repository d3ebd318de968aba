---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.ContentSizeFitter : engine.Behaviour
---@field horizontalFit engine.ContentSizeFitter.FitMode
---@field verticalFit engine.ContentSizeFitter.FitMode
engine.ContentSizeFitter = {}
