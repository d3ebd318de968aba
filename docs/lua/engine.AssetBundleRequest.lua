---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.AssetBundleRequest : engine.AsyncOperation
---@field asset engine.Object The loaded asset once the request is done; nil before, or when the load failed.
engine.AssetBundleRequest = {}
