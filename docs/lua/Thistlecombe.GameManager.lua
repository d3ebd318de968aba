---@meta
-- Generated from the runtime's bindings; do not edit.

---@class Thistlecombe.GameManager : engine.Behaviour
---@field Initialize boolean True once the hall has started its first script; never cleared.
---@field updateState function function(status, desc, curSize, totalSize) receiving the hall start-up's reports, or nil; the splash view's receiver reads as a function too.
---@field downloadedFiles string[] Local paths of the files downloaded in the current update step.
---@field downloadFailedFiles string[] Local paths of the files whose download failed in the current update step.
---@field curFileCount integer Downloads started in the current update step.
---@field downloadingSize number Bytes received so far of the file being downloaded.
---@field receivedSize number Bytes of the files already downloaded in the current update step.
---@field filesSize integer Bytes of all the files the last check listed.
---@field isDownloadSuccess boolean False once a download of the current update step has failed.
---@field isCheckUpdateSuccess boolean The last check's result: false after a time-out or a failure.
---@field updateFiles Thistlecombe.UpdateFile[] The files the last check listed, in manifest order.
Thistlecombe.GameManager = {}

---Runs the hall start-up (extract, check, update, initialise) again from its first step, as the splash view's retry does.
function Thistlecombe.GameManager:CheckExtractResource() end

---Copies a module's packaged files into its data folder when it has none there; "DownloadManager"."ExtractCompleted" or "ExtractFailed" follows.
---@param gameName string the module, one plain folder name
function Thistlecombe.GameManager:ExtractResource(gameName) end

---Fetches a module's files.txt from the check server (10 s at most) and lists the files whose MD5 differs in updateFiles; "DownloadManager"."CheckCompleted"({filesSize, count}), "CheckTimeOut" or "CheckFailed" follows.
---@param gameName string the module, one plain folder name
function Thistlecombe.GameManager:CheckResource(gameName) end

---Downloads the files the last check listed, one after another; "DownloadManager"."UpdateProgress", "NodeUpdateCompleted", "UpdateCompleted" or "DownloadFailed" follow.
---@param gameName string unused: the last check's list is downloaded, whichever module it was for
function Thistlecombe.GameManager:UpdateResource(gameName) end

---Loads a module's bundle manifest, then calls "DownloadManager"."ResourceInited".
---@param gameName string the module, one plain folder name
function Thistlecombe.GameManager:ResourceInited(gameName) end
