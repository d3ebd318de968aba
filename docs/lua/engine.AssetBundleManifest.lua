---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.AssetBundleManifest : engine.Object
engine.AssetBundleManifest = {}

---@return string[]
function engine.AssetBundleManifest:GetAllAssetBundles() end

---@param assetBundleName string
---@return string[]
function engine.AssetBundleManifest:GetDirectDependencies(assetBundleName) end

---@param assetBundleName string
---@return string[]
function engine.AssetBundleManifest:GetAllDependencies(assetBundleName) end
