---@meta
-- Generated from the runtime's bindings; do not edit.

---@class StringUtility
StringUtility = {}

---The name-to-value table of a link's query (the part after the first "?", or the whole text), taken as it is without decoding; raises an error for a piece without a value or a name given twice.
---@param url string
---@return table<string, string>
function StringUtility.ParseQueryString(url) end

---The MD5 digest of the text's UTF-8 bytes, as 32 lower-case hexadecimal digits.
---
---`GetMd5Value(origin: string, offset: integer, count: integer): string`: The MD5 digest of `count` bytes of a byte string starting at `offset`, as 32 lower-case hexadecimal digits. `origin`: the bytes. `offset`: first byte, counted from 0.
---@param input string
---@return string
---@overload fun(origin: string, offset: integer, count: integer): string
function StringUtility.GetMd5Value(input) end

---The MD5 digest of a regular file's content, as 32 lower-case hexadecimal digits; raises "md5file() fail, error: ..." when it cannot be read, and stops when the call's budget runs out.
---@param file string
---@return string
function StringUtility.GetFileMd5(file) end

---The request signature of the game's web services: the MD5 digest of the secret, each name and value in the names' collation order, and the secret again, joined without separators.
---@param paramsDic table<string, any>? table of parameter names to values (nil values count as empty)
---@param AppSecret string the caller's secret; the host keeps none
---@return string
function StringUtility.GetSign(paramsDic, AppSecret) end

---Whether the regular expression matches anywhere in the text, ignoring case; raises an error for an invalid pattern.
---@param inputStr string the text searched
---@param patternStr string the regular expression
---@return boolean
function StringUtility.IsMatch(inputStr, patternStr) end

---The text encrypted with AES-ECB (PKCS #7 padding) as Base64, or nil for an empty text or a failure.
---@param str string?
---@param key string 16, 24 or 32 bytes of key text, choosing AES-128, -192 or -256
---@return string?
function StringUtility.AesEncrypt(str, key) end

---The text decrypted from Base64 AES-ECB (PKCS #7 padding), or nil for an empty text or a failure (bad Base64, key or padding).
---@param str string? Base64 ciphertext
---@param key string 16, 24 or 32 bytes of key text
---@return string?
function StringUtility.AesDecrypt(str, key) end
