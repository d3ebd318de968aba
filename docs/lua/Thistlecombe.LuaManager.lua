---@meta
-- Generated from the runtime's bindings; do not edit.

---@class Thistlecombe.LuaManager : engine.Behaviour
Thistlecombe.LuaManager = {}

function Thistlecombe.LuaManager:InitStart() end

---@param filename string
function Thistlecombe.LuaManager:DoFile(filename) end

---@param funcName string
---@param args any[]?
---@return any[]?
function Thistlecombe.LuaManager:CallFunction(funcName, args) end

function Thistlecombe.LuaManager:LuaGC() end

function Thistlecombe.LuaManager:Close() end
