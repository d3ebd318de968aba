---@meta
-- Generated from the runtime's bindings; do not edit.

---@class Thistlecombe.LuaHelper
Thistlecombe.LuaHelper = {}

---The audio pool, or nil when the host has none.
---@return AudioPoolManager
function Thistlecombe.LuaHelper.GetAudioPoolManager() end

---The public IP lookup service, or nil when the host has none.
---@return RealIpService
function Thistlecombe.LuaHelper.GetRealIpService() end

---The position service check, or nil when the host has none.
---@return LBSService
function Thistlecombe.LuaHelper.GetLBSService() end

---The resource update controller, or nil when the host has none.
---@return Thistlecombe.GameManager
function Thistlecombe.LuaHelper.GetGameManager() end

---The class table of a bound host class, a {FullName, Name, Namespace} description of a host class without a binding, or nil (engine classes and unknown names).
---@param ... any classname: the class's full name ("Thistlecombe.Util", "Game")
---@return any
function Thistlecombe.LuaHelper.GetType(...) end

---The host's game canvas ("Canvas_UI"), or nil.
---@return engine.Canvas
function Thistlecombe.LuaHelper.GetGameCanvas() end

---The host's share canvas ("Canvas_Share"), or nil.
---@return engine.Canvas
function Thistlecombe.LuaHelper.GetShareCanvas() end

---The asset bundle manager, or nil when the host has none.
---@return Thistlecombe.ResourceManager
function Thistlecombe.LuaHelper.GetResourceManager() end

---The URL image cache, or nil when the host has none.
---@return UrlSpritePoolManager
function Thistlecombe.LuaHelper.GetUrlSpritePoolManager() end

---The user session manager, or nil when the host has none.
---@return UserManager
function Thistlecombe.LuaHelper.GetUserManager() end
