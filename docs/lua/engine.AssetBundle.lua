---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.AssetBundle : engine.Object
---@field isUnloaded boolean
engine.AssetBundle = {}

---@param binary string
---@return engine.AssetBundle
function engine.AssetBundle.LoadFromMemory(binary) end

---@return string[]
function engine.AssetBundle:GetAllAssetNames() end

---@param name string
---@return boolean
function engine.AssetBundle:Contains(name) end

---@param name string
---@param type engine.AssetType
---@return engine.Object
function engine.AssetBundle:LoadAsset(name, type) end

---@param name string
---@param type engine.AssetType
---@return engine.AssetBundleRequest
function engine.AssetBundle:LoadAssetAsync(name, type) end

---@param unloadAllLoadedObjects boolean
function engine.AssetBundle:Unload(unloadAllLoadedObjects) end
