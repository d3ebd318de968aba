---@meta
-- Generated from the runtime's bindings; do not edit.

---@class engine.PlayerPrefs
engine.PlayerPrefs = {}

---@param key string
---@return integer
---@overload fun(key: string, defaultValue: integer): integer
function engine.PlayerPrefs.GetInt(key) end

---@param key string
---@return number
---@overload fun(key: string, defaultValue: number): number
function engine.PlayerPrefs.GetFloat(key) end

---@param key string
---@return string
---@overload fun(key: string, defaultValue: string): string
function engine.PlayerPrefs.GetString(key) end

---@param key string
---@param value integer
function engine.PlayerPrefs.SetInt(key, value) end

---@param key string
---@param value number
function engine.PlayerPrefs.SetFloat(key, value) end

---@param key string
---@param value string
function engine.PlayerPrefs.SetString(key, value) end

---@param key string
---@return boolean
function engine.PlayerPrefs.HasKey(key) end

---@param key string
function engine.PlayerPrefs.DeleteKey(key) end

function engine.PlayerPrefs.DeleteAll() end

function engine.PlayerPrefs.Save() end
