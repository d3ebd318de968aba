---@meta
-- Generated from the runtime's bindings; do not edit.

---@class Thistlecombe.ResourceManager : engine.Behaviour
Thistlecombe.ResourceManager = {}

---Loads the hall's manifest bundle and records its manifest, then calls `initOK`; a manifest that cannot be loaded leaves it uncalled.
---@param manifestName string the manifest bundle's name, as "hall"
---@param initOK fun() function called once the manifest is in, or nil
function Thistlecombe.ResourceManager:Initialize(manifestName, initOK) end

---Loads the prefab `assetName` from the bundle `abName` (its dependencies first) and hands it to `action` in a later frame.
---
---`LoadPrefab(abName: string, assetNames: string[], action: fun(arg1: engine.Object[]))`: Loads the prefabs `assetNames` from the bundle `abName` (its dependencies first) and hands them to `action` in a later frame, nil where the bundle has no such asset. `abName`: a bundle path, or the last segment of one the hall manifest lists. `action`: host function receiving the loaded objects in the order of the names.
---
---`LoadPrefab(abName: string, assetNames: string[], func: function, param: any)`: Loads the prefabs `assetNames` from the bundle `abName` (its dependencies first) and calls `func`(objects, param) in a later frame, nil where the bundle has no such asset. `abName`: a bundle path, or the last segment of one the hall manifest lists. `param`: any value, handed back to func.
---@param abName string a bundle path, or the last segment of one the hall manifest lists
---@param assetName string
---@param action fun(arg1: engine.Object[]) host function receiving the loaded objects
---@overload fun(abName: string, assetNames: string[], action: fun(arg1: engine.Object[]))
---@overload fun(abName: string, assetNames: string[], func: function, param: any)
function Thistlecombe.ResourceManager:LoadPrefab(abName, assetName, action) end

---Loads the sprites `assetNames` from the bundle `abName` (its dependencies first) and hands them to `action` in a later frame, nil where the bundle has no such asset.
---
---`LoadSprite(abName: string, assetNames: string[], func: function, param: any)`: Loads the sprites `assetNames` from the bundle `abName` (its dependencies first) and calls `func`(objects, param) in a later frame, nil where the bundle has no such asset. `abName`: a bundle path, or the last segment of one the hall manifest lists. `param`: any value, handed back to func.
---@param abName string a bundle path, or the last segment of one the hall manifest lists
---@param assetNames string[]
---@param action fun(arg1: engine.Object[]) host function receiving the loaded objects in the order of the names
---@overload fun(abName: string, assetNames: string[], func: function, param: any)
function Thistlecombe.ResourceManager:LoadSprite(abName, assetNames, action) end

---Loads the textures `assetNames` from the bundle `abName` (its dependencies first) and hands them to `action` in a later frame, nil where the bundle has no such asset.
---
---`LoadTexture(abName: string, assetNames: string[], func: function, param: any)`: Loads the textures `assetNames` from the bundle `abName` (its dependencies first) and calls `func`(objects, param) in a later frame, nil where the bundle has no such asset. `abName`: a bundle path, or the last segment of one the hall manifest lists. `param`: any value, handed back to func.
---@param abName string a bundle path, or the last segment of one the hall manifest lists
---@param assetNames string[]
---@param action fun(arg1: engine.Object[]) host function receiving the loaded objects in the order of the names
---@overload fun(abName: string, assetNames: string[], func: function, param: any)
function Thistlecombe.ResourceManager:LoadTexture(abName, assetNames, action) end

---Loads the text assets `assetNames` from the bundle `abName` (its dependencies first) and hands them to `action` in a later frame, nil where the bundle has no such asset.
---
---`LoadTextAsset(abName: string, assetNames: string[], func: function, param: any)`: Loads the text assets `assetNames` from the bundle `abName` (its dependencies first) and calls `func`(objects, param) in a later frame, nil where the bundle has no such asset. `abName`: a bundle path, or the last segment of one the hall manifest lists. `param`: any value, handed back to func.
---@param abName string a bundle path, or the last segment of one the hall manifest lists
---@param assetNames string[]
---@param action fun(arg1: engine.Object[]) host function receiving the loaded objects in the order of the names
---@overload fun(abName: string, assetNames: string[], func: function, param: any)
function Thistlecombe.ResourceManager:LoadTextAsset(abName, assetNames, action) end

---Unloads the bundle and its recorded dependencies.
---@param abName string a bundle path, or the last segment of one the hall manifest lists
---@param isThorough boolean? true also destroys every asset loaded from them; false or nil keeps them usable
function Thistlecombe.ResourceManager:UnloadAssetBundle(abName, isThorough) end
