---@meta
-- Generated from the runtime's bindings; do not edit.

---@class FileUtility
---@field TMP_CACHE_PATH string
FileUtility = {}

---@param path string
---@return string?
function FileUtility.LoadTextFromResources(path) end

---@param path string
---@return string?
function FileUtility.LoadStreamingAssetTxt(path) end

---@param path string
---@param content string
---@return boolean
function FileUtility.WriteStreamingAssetTxt(path, content) end

---@param strPath string
---@return boolean
function FileUtility.DeleteDirItems(strPath) end

---@param path string
---@return boolean
function FileUtility.CreateDirectory(path) end

---@param bytes string?
---@param path string
---@return boolean
function FileUtility.WriteToFile(bytes, path) end

---@param filepath string
---@return string
function FileUtility.ReadFromFile(filepath) end

---@param localPath string
---@param remotePath string
---@param cosAppId string
---@param cosSecretId string
---@param cosSecretKey string
---@param cosRegion string
---@param cosBucketName string
---@param func function
function FileUtility.UploadFile(localPath, remotePath, cosAppId, cosSecretId, cosSecretKey, cosRegion, cosBucketName, func) end
