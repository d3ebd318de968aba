---@meta
-- Generated from the runtime's bindings; do not edit.

---@class Thistlecombe.LuaManager : engine.Behaviour
Thistlecombe.LuaManager = {}

---Adds the script search path, registers the script bundles and starts the state and the looper; the host calls it once before the main script.
function Thistlecombe.LuaManager:InitStart() end

---Runs a script file; errors from loading or running it are raised.
---@param filename string the script's module path, as "Logic/Game"
function Thistlecombe.LuaManager:DoFile(filename) end

---The results of the script function called with `args`, or nil when there is no such function; a script error is raised.
---@param funcName string dotted name, as "Game.OnInitOK"
---@param args any[]? list of arguments, or nil for none
---@return any[]?
function Thistlecombe.LuaManager:CallFunction(funcName, args) end

---Runs a full garbage collection of the script state.
function Thistlecombe.LuaManager:LuaGC() end

---Destroys the looper and closes the script state; no script runs afterwards.
function Thistlecombe.LuaManager:Close() end
