---@meta
-- Generated from the runtime's bindings; do not edit.

---@class UrlSpritePoolManager : engine.Behaviour
---@field NET_CACHE_FOLDER_PATH string
---@field isBusy boolean
---@field queuedCount integer
UrlSpritePoolManager = {}

---@param url string
---@return string
function UrlSpritePoolManager.GetCachePath(url) end

---@param image engine.Image
---@param url string
---@param luaFunc function?
---@param maxSize integer
---@overload fun(image: engine.Image, url: string, luaFunc: function?)
---@overload fun(image: engine.Image, url: string)
function UrlSpritePoolManager:LoadImage(image, url, luaFunc, maxSize) end

---@param image engine.Image
---@param sp engine.Sprite
---@param luaFunc function?
function UrlSpritePoolManager.SafeCallback(image, sp, luaFunc) end
