---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.AssetBundleManifest : engine.Object
engine.AssetBundleManifest = {}

---Every bundle path the manifest lists.
---@return string[]
function engine.AssetBundleManifest:GetAllAssetBundles() end

---The bundles that bundle names as its own dependencies.
---@param assetBundleName string a bundle path the manifest lists
---@return string[]
function engine.AssetBundleManifest:GetDirectDependencies(assetBundleName) end

---Every bundle that bundle needs, directly or through others.
---@param assetBundleName string a bundle path the manifest lists
---@return string[]
function engine.AssetBundleManifest:GetAllDependencies(assetBundleName) end
