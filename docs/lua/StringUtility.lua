---@meta
-- Generated from the runtime's bindings; do not edit.

---@class StringUtility
StringUtility = {}

---@param url string
---@return table<string, string>
function StringUtility.ParseQueryString(url) end

---@param input string
---@return string
---@overload fun(origin: string, offset: integer, count: integer): string
function StringUtility.GetMd5Value(input) end

---@param file string
---@return string
function StringUtility.GetFileMd5(file) end

---@param paramsDic table<string, any>?
---@param AppSecret string
---@return string
function StringUtility.GetSign(paramsDic, AppSecret) end

---@param inputStr string
---@param patternStr string
---@return boolean
function StringUtility.IsMatch(inputStr, patternStr) end

---@param str string?
---@param key string
---@return string?
function StringUtility.AesEncrypt(str, key) end

---@param str string?
---@param key string
---@return string?
function StringUtility.AesDecrypt(str, key) end
