---@meta
-- Generated from the runtime's bindings; do not edit.

---@class GradientUI : engine.Behaviour
---@field topColor engine.Color The colour of the graphic's highest vertices (channels 0 to 1); setting it redraws the gradient.
---@field bottomColor engine.Color The colour of the graphic's lowest vertices (channels 0 to 1); setting it redraws the gradient.
GradientUI = {}
