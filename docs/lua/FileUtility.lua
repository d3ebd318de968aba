---@meta
-- Generated from the runtime's bindings; do not edit.

---@class FileUtility
---@field TMP_CACHE_PATH string "/Tmp/", the temporary sub-folder below the persistent data path.
FileUtility = {}

---The text of a text asset built into the application, or nil when there is none.
---@param path string resource path without extension
---@return string?
function FileUtility.LoadTextFromResources(path) end

---The text of a file read by the engine's web request while the main thread waits, or nil (with a log line) on an error.
---@param path string a URL (file://, jar:file://...!/entry, http(s)://) or a file path
---@return string?
function FileUtility.LoadStreamingAssetTxt(path) end

---Writes the text as UTF-8 without a byte-order mark, creating or replacing the file and its missing folders; false on an error.
---@param path string
---@param content string
---@return boolean
function FileUtility.WriteStreamingAssetTxt(path, content) end

---Empties a folder (files, then sub-folders); the folder stays. True when there is no such folder; false on an error.
---@param strPath string folder path; blanks around it are trimmed
---@return boolean
function FileUtility.DeleteDirItems(strPath) end

---Creates a folder with its missing parents; true when it exists afterwards.
---@param path string
---@return boolean
function FileUtility.CreateDirectory(path) end

---Writes bytes to a file, creating or replacing it; false on an error or for nil bytes.
---@param bytes string? byte string to write
---@param path string
---@return boolean
function FileUtility.WriteToFile(bytes, path) end

---A file's bytes as a byte string; empty when it is missing, unreadable or larger than 256 MiB.
---@param filepath string file path
---@return string
function FileUtility.ReadFromFile(filepath) end

---Starts uploading a file to cloud object storage; `func`(success, localPath, remotePath) runs on the main thread when it has ended. The secret id and key are only used to sign.
---@param localPath string
---@param remotePath string the object key in the bucket
---@param cosAppId string the storage application id
---@param cosSecretId string the secret id signing the request
---@param cosSecretKey string the secret key signing the request
---@param cosRegion string the bucket's region
---@param cosBucketName string the bucket
---@param func function function(success, localPath, remotePath), or nil
function FileUtility.UploadFile(localPath, remotePath, cosAppId, cosSecretId, cosSecretKey, cosRegion, cosBucketName, func) end
