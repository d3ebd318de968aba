---@meta
-- Generated from the runtime's bindings; do not edit.

---@class Thistlecombe.GameManager : engine.Behaviour
---@field Initialize boolean
Thistlecombe.GameManager = {}
