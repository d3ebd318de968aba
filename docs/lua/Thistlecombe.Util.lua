---@meta
-- Generated from the runtime's bindings; do not edit.

---@class Thistlecombe.Util
---@field NetAvailable boolean Whether the device reports any network reachability.
---@field IsWifi boolean Whether the device reaches the network through a local-area (Wi-Fi or cable) network.
---@field DataPath string The folder for extracted and downloaded data, ending in "/"; each module has a sub-folder.
Thistlecombe.Util = {}

---The text parsed as a 32-bit integer; raises an error for other text or a value out of range.
---
---`Int(o: boolean): integer`: 1 for true, 0 for false. `o`: a boolean.
---
---`Int(o: number): integer`: The number rounded to a 32-bit integer, halves to even; raises an error out of range. `o`: a number.
---@param o string decimal text
---@return integer
---@overload fun(o: boolean): integer
---@overload fun(o: number): integer
function Thistlecombe.Util.Int(o) end

---The text parsed as a number, in single precision rounded to 2 decimals (halves to even).
---
---`Float(o: number): number`: The number in single precision rounded to 2 decimals (halves to even). `o`: a number.
---@param o string decimal text
---@return number
---@overload fun(o: number): number
function Thistlecombe.Util.Float(o) end

---The text parsed as a 64-bit integer; raises an error for other text or a value out of range.
---
---`Long(o: number): integer`: The number rounded to a 64-bit integer, halves to even; raises an error out of range. `o`: a number.
---@param o string decimal text
---@return integer
---@overload fun(o: number): integer
function Thistlecombe.Util.Long(o) end

---A random integer from `min` inclusive to `max` exclusive when both are whole numbers, else a random number from `min` to `max` inclusive.
---@param min number
---@param max number
---@return number
function Thistlecombe.Util.Random(min, max) end

---The part of the text after its last "_", or all of it.
---@param uid string
---@return string
function Thistlecombe.Util.Uid(uid) end

---Milliseconds since 1970-01-01 00:00 UTC, whole.
---@return number
function Thistlecombe.Util.GetTime() end

---The object at the "/" path below the object, or nil.
---
---`Child(go: engine.Transform, subnode: string): engine.GameObject`: The object at the "/" path below the transform's object, or nil. `go`: the transform searched from. `subnode`: path of names, as "Panel/OK".
---@param go engine.GameObject the object searched from
---@param subnode string path of names, as "Panel/OK"
---@return engine.GameObject
---@overload fun(go: engine.Transform, subnode: string): engine.GameObject
function Thistlecombe.Util.Child(go, subnode) end

---The object at the "/" path below the object's parent, or nil.
---
---`Peer(go: engine.Transform, subnode: string): engine.GameObject`: The object at the "/" path below the transform's parent, or nil. `go`: the transform whose parent is searched. `subnode`: path of names, as "Panel/OK".
---@param go engine.GameObject the object whose parent is searched
---@param subnode string path of names, as "Panel/OK"
---@return engine.GameObject
---@overload fun(go: engine.Transform, subnode: string): engine.GameObject
function Thistlecombe.Util.Peer(go, subnode) end

---Destroys every child of the object, last child first; nothing for nil.
---@param go engine.GameObject
function Thistlecombe.Util.ClearChild(go) end

---Creates the folder part of the path (everything before its last "/") when it is missing.
---@param path string
function Thistlecombe.Util.CreateDirectory(path) end

---Deletes the folder and everything in it, if it exists.
---@param path string
function Thistlecombe.Util.DeleteDirectory(path) end

---Deletes the folder with its contents and creates it again empty.
---@param path string
function Thistlecombe.Util.ClearDirectory(path) end

---Whether the file exists.
---@param path string
---@return boolean
function Thistlecombe.Util.HasFile(path) end

---Deletes the file if it exists.
---@param path string
function Thistlecombe.Util.RemoveFile(path) end

---Moves the file to `newpath`, replacing a file there; nothing when `path` does not exist.
---@param path string
---@param newpath string
function Thistlecombe.Util.RenameFile(path, newpath) end

---A whole file as text without a UTF-8 byte-order mark; raises an error when it is missing or unreadable.
---@param path string
---@return string
function Thistlecombe.Util.GetFileText(path) end

---Releases assets nothing references any more, then runs a full collection of the script state.
function Thistlecombe.Util.ClearMemory() end

---Always true.
---@return boolean
function Thistlecombe.Util.CheckEnvironment() end

---A development check of the authoring editor; 0 everywhere else.
---@return integer
function Thistlecombe.Util.CheckRuntimeFile() end

---The platform's name: "ANDROID", "IOS", "WIN32", "OSX" or "UNKNOWN".
---@return string
function Thistlecombe.Util.GetPlatform() end

---Where the data packaged with the application is, ending in "/" (a jar:file URL on Android).
---@return string
function Thistlecombe.Util.AppContentPath() end

---The URL prefix asset bundles are loaded from ("file:///" + DataPath on a device).
---@return string
function Thistlecombe.Util.GetRelativePath() end

---The results of the script function `module`.`func` called with `args`, or nil when there is no such function or no script host; a script error is raised.
---@param module string script module name, as "Game"
---@param func string function name in the module
---@param args any[]? list of arguments, or nil for none
---@return any[]?
function Thistlecombe.Util.CallMethod(module, func, args) end
