---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.ContentSizeFitter : engine.Behaviour
---@field horizontalFit engine.ContentSizeFitter.FitMode How the width follows the content: Unconstrained, MinSize or PreferredSize (engine.ContentSizeFitter.FitMode).
---@field verticalFit engine.ContentSizeFitter.FitMode How the height follows the content: Unconstrained, MinSize or PreferredSize (engine.ContentSizeFitter.FitMode).
engine.ContentSizeFitter = {}
