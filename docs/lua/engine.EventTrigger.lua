---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.EventTrigger : engine.Behaviour
engine.EventTrigger = {}
