---@meta
-- Generated from the runtime's bindings; do not edit.

---@class Thistlecombe.LuaHelper
Thistlecombe.LuaHelper = {}

---@return AudioPoolManager
function Thistlecombe.LuaHelper.GetAudioPoolManager() end

---The public IP lookup service, or nil when the host has none.
---@return RealIpService
function Thistlecombe.LuaHelper.GetRealIpService() end

---The position service check, or nil when the host has none.
---@return LBSService
function Thistlecombe.LuaHelper.GetLBSService() end

---@return Thistlecombe.GameManager
function Thistlecombe.LuaHelper.GetGameManager() end

---@param ... any
---@return any
function Thistlecombe.LuaHelper.GetType(...) end

---@return engine.Canvas
function Thistlecombe.LuaHelper.GetGameCanvas() end

---@return engine.Canvas
function Thistlecombe.LuaHelper.GetShareCanvas() end

---@return Thistlecombe.ResourceManager
function Thistlecombe.LuaHelper.GetResourceManager() end

---@return UrlSpritePoolManager
function Thistlecombe.LuaHelper.GetUrlSpritePoolManager() end

---The user session manager, or nil when the host has none.
---@return UserManager
function Thistlecombe.LuaHelper.GetUserManager() end
