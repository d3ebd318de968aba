---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.AssetBundle : engine.Object
---@field isUnloaded boolean Whether Unload has been called.
engine.AssetBundle = {}

---A bundle read from the bytes of its plain (descrambled) zip archive, or nil after an engine log error when they are no valid bundle.
---@param binary string the archive's bytes
---@return engine.AssetBundle
function engine.AssetBundle.LoadFromMemory(binary) end

---The bundle's asset names, lower case, in the order its bundle.json lists them.
---@return string[]
function engine.AssetBundle:GetAllAssetNames() end

---Whether the bundle holds an asset of that name (any case).
---@param name string
---@return boolean
function engine.AssetBundle:Contains(name) end

---The asset made as `type`, owned by the engine, or nil when there is no such asset of that type, the bundle is unloaded or the data does not decode.
---@param name string asset name, any case
---@param type engine.AssetType engine.AssetType; Texture of a sprite gives its texture
---@return engine.Object
function engine.AssetBundle:LoadAsset(name, type) end

---The same load, run in the next frame: a request whose asset is set once it is done.
---@param name string asset name, any case
---@param type engine.AssetType engine.AssetType
---@return engine.AssetBundleRequest
function engine.AssetBundle:LoadAssetAsync(name, type) end

---Releases the archive: later loads fail.
---@param unloadAllLoadedObjects boolean true destroys every asset made from the bundle at once; false keeps them usable
function engine.AssetBundle:Unload(unloadAllLoadedObjects) end
