---@meta
-- Generated from the runtime's bindings; do not edit.

---@class Thistlecombe.ResourceManager : engine.Behaviour
Thistlecombe.ResourceManager = {}

---@param manifestName string
---@param initOK fun()
function Thistlecombe.ResourceManager:Initialize(manifestName, initOK) end

---@param abName string
---@param assetName string
---@param action fun(arg1: engine.Object[])
---@overload fun(abName: string, assetNames: string[], action: fun(arg1: engine.Object[]))
---@overload fun(abName: string, assetNames: string[], func: function, param: any)
function Thistlecombe.ResourceManager:LoadPrefab(abName, assetName, action) end

---@param abName string
---@param assetNames string[]
---@param action fun(arg1: engine.Object[])
---@overload fun(abName: string, assetNames: string[], func: function, param: any)
function Thistlecombe.ResourceManager:LoadSprite(abName, assetNames, action) end

---@param abName string
---@param assetNames string[]
---@param action fun(arg1: engine.Object[])
---@overload fun(abName: string, assetNames: string[], func: function, param: any)
function Thistlecombe.ResourceManager:LoadTexture(abName, assetNames, action) end

---@param abName string
---@param assetNames string[]
---@param action fun(arg1: engine.Object[])
---@overload fun(abName: string, assetNames: string[], func: function, param: any)
function Thistlecombe.ResourceManager:LoadTextAsset(abName, assetNames, action) end

---@param abName string
---@param isThorough boolean?
function Thistlecombe.ResourceManager:UnloadAssetBundle(abName, isThorough) end
