---@meta
-- Generated from the runtime's bindings; do not edit.

---@class UrlSpritePoolManager : engine.Behaviour
---@field NET_CACHE_FOLDER_PATH string The cache folder below the persistent data path.
---@field isBusy boolean Whether a picture is being fetched.
---@field queuedCount integer How many picture requests wait behind the one being fetched.
UrlSpritePoolManager = {}

---Where a picture of that URL is cached: the persistent data path + "/NetCache/" + the URL's MD5.
---@param url string
---@return string
function UrlSpritePoolManager.GetCachePath(url) end

---Shows the picture at the URL in the image (from memory at once, else from the disk cache or the network later), then calls `luaFunc`; a failed fetch changes nothing.
---
---`LoadImage(image: engine.Image, url: string, luaFunc: function?)`: The same without a width limit. `luaFunc`: function(), or nil.
---
---`LoadImage(image: engine.Image, url: string)`: The same without a function or a width limit.
---@param image engine.Image
---@param url string
---@param luaFunc function? function(), or nil
---@param maxSize integer width limit in pixels; -1 for none
---@overload fun(image: engine.Image, url: string, luaFunc: function?)
---@overload fun(image: engine.Image, url: string)
function UrlSpritePoolManager:LoadImage(image, url, luaFunc, maxSize) end

---Sets the sprite as the image's override sprite when the image is alive, then calls `luaFunc`.
---@param image engine.Image
---@param sp engine.Sprite the sprite
---@param luaFunc function? function(), or nil
function UrlSpritePoolManager.SafeCallback(image, sp, luaFunc) end
