---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.PlayerPrefs
engine.PlayerPrefs = {}

---The integer stored under the key, or 0.
---
---`GetInt(key: string, defaultValue: integer): integer`: The integer stored under the key, or `defaultValue`.
---@param key string
---@return integer
---@overload fun(key: string, defaultValue: integer): integer
function engine.PlayerPrefs.GetInt(key) end

---The number stored under the key, or 0.
---
---`GetFloat(key: string, defaultValue: number): number`: The number stored under the key, or `defaultValue`.
---@param key string
---@return number
---@overload fun(key: string, defaultValue: number): number
function engine.PlayerPrefs.GetFloat(key) end

---The text stored under the key, or "".
---
---`GetString(key: string, defaultValue: string): string`: The text stored under the key, or `defaultValue`.
---@param key string
---@return string
---@overload fun(key: string, defaultValue: string): string
function engine.PlayerPrefs.GetString(key) end

---Stores an integer under the key, durably before the call returns.
---@param key string
---@param value integer
function engine.PlayerPrefs.SetInt(key, value) end

---Stores a number under the key, durably before the call returns.
---@param key string
---@param value number
function engine.PlayerPrefs.SetFloat(key, value) end

---Stores a text under the key, durably before the call returns.
---@param key string
---@param value string
function engine.PlayerPrefs.SetString(key, value) end

---Whether a value is stored under the key.
---@param key string
---@return boolean
function engine.PlayerPrefs.HasKey(key) end

---Removes the key and its value.
---@param key string
function engine.PlayerPrefs.DeleteKey(key) end

---Removes every key.
function engine.PlayerPrefs.DeleteAll() end

---Nothing left to do: every write is already on disk.
function engine.PlayerPrefs.Save() end
