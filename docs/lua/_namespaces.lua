---@meta
-- Generated from the runtime's bindings; do not edit.

Thistlecombe = {}
engine = {}
