---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.AssetBundleRequest : engine.AsyncOperation
---@field asset engine.Object
engine.AssetBundleRequest = {}
