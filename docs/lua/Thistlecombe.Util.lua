---@meta
-- Generated from the runtime's bindings; do not edit.

---@class Thistlecombe.Util
---@field NetAvailable boolean
---@field IsWifi boolean
---@field DataPath string
Thistlecombe.Util = {}

---@param o string
---@return integer
---@overload fun(o: boolean): integer
---@overload fun(o: number): integer
function Thistlecombe.Util.Int(o) end

---@param o string
---@return number
---@overload fun(o: number): number
function Thistlecombe.Util.Float(o) end

---@param o string
---@return integer
---@overload fun(o: number): integer
function Thistlecombe.Util.Long(o) end

---@param min number
---@param max number
---@return number
function Thistlecombe.Util.Random(min, max) end

---@param uid string
---@return string
function Thistlecombe.Util.Uid(uid) end

---@return number
function Thistlecombe.Util.GetTime() end

---@param go engine.GameObject
---@param subnode string
---@return engine.GameObject
---@overload fun(go: engine.Transform, subnode: string): engine.GameObject
function Thistlecombe.Util.Child(go, subnode) end

---@param go engine.GameObject
---@param subnode string
---@return engine.GameObject
---@overload fun(go: engine.Transform, subnode: string): engine.GameObject
function Thistlecombe.Util.Peer(go, subnode) end

---@param go engine.GameObject
function Thistlecombe.Util.ClearChild(go) end

---@param path string
function Thistlecombe.Util.CreateDirectory(path) end

---@param path string
function Thistlecombe.Util.DeleteDirectory(path) end

---@param path string
function Thistlecombe.Util.ClearDirectory(path) end

---@param path string
---@return boolean
function Thistlecombe.Util.HasFile(path) end

---@param path string
function Thistlecombe.Util.RemoveFile(path) end

---@param path string
---@param newpath string
function Thistlecombe.Util.RenameFile(path, newpath) end

---@param path string
---@return string
function Thistlecombe.Util.GetFileText(path) end

function Thistlecombe.Util.ClearMemory() end

---@return boolean
function Thistlecombe.Util.CheckEnvironment() end

---@return integer
function Thistlecombe.Util.CheckRuntimeFile() end

---@return string
function Thistlecombe.Util.GetPlatform() end

---@return string
function Thistlecombe.Util.AppContentPath() end

---@return string
function Thistlecombe.Util.GetRelativePath() end

---@param module string
---@param func string
---@param args any[]?
---@return any[]?
function Thistlecombe.Util.CallMethod(module, func, args) end
