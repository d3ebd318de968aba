---@meta
-- Generated from the runtime's bindings; do not edit.

---@class IIMSDK
IIMSDK = {}

function IIMSDK:Uninit() end

---@param appId string
---@param openId string
---@param initCb function
function IIMSDK:Init(appId, openId, initCb) end

---@param recordCb function
---@param uploadCb function
---@param downloadCb function
---@param playCb function
function IIMSDK:SetLuaCallback(recordCb, uploadCb, downloadCb, playCb) end

function IIMSDK:Poll() end

function IIMSDK:Pause() end

function IIMSDK:Resume() end

---@param appId string
---@param roomId string
---@param openId string
---@param key string
function IIMSDK:ApplyPTTAuthbuffer(appId, roomId, openId, key) end

function IIMSDK:StartRecording() end

function IIMSDK:StopRecording() end

function IIMSDK:PauseRecording() end

function IIMSDK:ResumeRecording() end

function IIMSDK:CancelRecording() end

---@param filePath string
function IIMSDK:UploadRecordedFile(filePath) end

---@param fileId string
function IIMSDK:DownloadRecordedFile(fileId) end

---@param filePath string
function IIMSDK:PlayRecordedFile(filePath) end

function IIMSDK:StopPlayFile() end

---@param filePath string
---@return integer
function IIMSDK:GetVoiceFileDuration(filePath) end

---@param vol integer
function IIMSDK:SetMicVolume(vol) end

---@return integer
function IIMSDK:GetMicVolume() end

---@param vol integer
function IIMSDK:SetSpeakerVolume(vol) end

---@return integer
function IIMSDK:GetSpeakerVolume() end
