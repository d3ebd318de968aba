---@meta
-- Generated from the runtime's bindings; do not edit.

---@class VertIndexAsUV1 : engine.Behaviour
VertIndexAsUV1 = {}
