---@meta
-- Generated from the runtime's bindings; do not edit.

---@class IIMSDK
IIMSDK = {}

---Shuts the voice client down.
function IIMSDK:Uninit() end

---Starts the voice client for a user; `initCb`(success, message) follows inside a later Poll.
---@param appId string the voice service's application id
---@param openId string the user's id in the voice service
---@param initCb function function(success, message), or nil
function IIMSDK:Init(appId, openId, initCb) end

---Sets the functions that hear each completion inside Poll; any may be nil.
---@param recordCb function function(success, message) after a recording
---@param uploadCb function function(success, fileId, duration, message) after an upload
---@param downloadCb function function(success, localPath, fileId, message) after a download
---@param playCb function function(success, message) when a message has played
function IIMSDK:SetLuaCallback(recordCb, uploadCb, downloadCb, playCb) end

---Delivers the voice client's completions to the callbacks; call it once a frame. Raises the first script error of a callback afterwards.
function IIMSDK:Poll() end

---Suspends the voice client's audio.
function IIMSDK:Pause() end

---Resumes the voice client's audio.
function IIMSDK:Resume() end

---Authorises push-to-talk messages in a room, signing with the key (neither kept nor logged); raises an error when appId is not a 32-bit number.
---@param appId string the voice service's application id, decimal
---@param roomId string the room messages belong to
---@param openId string the user's id
---@param key string the application's authentication key
function IIMSDK:ApplyPTTAuthbuffer(appId, roomId, openId, key) end

---Starts recording a message from the microphone; recordCb reports the result.
function IIMSDK:StartRecording() end

---Ends the recording; on success it is uploaded by itself and uploadCb gives the file id.
function IIMSDK:StopRecording() end

---Pauses the recording.
function IIMSDK:PauseRecording() end

---Goes on with a paused recording.
function IIMSDK:ResumeRecording() end

---Ends the recording and throws it away.
function IIMSDK:CancelRecording() end

---Uploads a recorded message; uploadCb gives its file id and duration.
---@param filePath string the recorded voice file
function IIMSDK:UploadRecordedFile(filePath) end

---Downloads a message to a new voice file; downloadCb gives its local path.
---@param fileId string the id its upload gave
function IIMSDK:DownloadRecordedFile(fileId) end

---Plays a voice file through the engine's mixer; playCb follows when it has played to its end.
---@param filePath string a recorded or downloaded voice file
function IIMSDK:PlayRecordedFile(filePath) end

---Stops the message playing.
function IIMSDK:StopPlayFile() end

---A voice file's length in milliseconds.
---@param filePath string the voice file
---@return integer
function IIMSDK:GetVoiceFileDuration(filePath) end

---Sets the microphone's volume.
---@param vol integer the volume, passed to the client unchanged
function IIMSDK:SetMicVolume(vol) end

---The microphone's volume.
---@return integer
function IIMSDK:GetMicVolume() end

---Sets the speaker's volume.
---@param vol integer the volume, passed to the client unchanged
function IIMSDK:SetSpeakerVolume(vol) end

---The speaker's volume.
---@return integer
function IIMSDK:GetSpeakerVolume() end
