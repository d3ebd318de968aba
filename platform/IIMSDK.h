#pragma once
// Voice messages for the scripts: record, upload, download and play push-to-talk messages, each
// completion reaching a script function with a success flag and a Chinese status text. One
// implementation per platform family, chosen by IMSDKHelper::CreateIMSDK: GMEIMSDK (the voice
// client) on phones, SimulationIMSDK (accepts everything, answers only Init) elsewhere. Main thread;
// callbacks run inside Poll, which the scripts call once a frame.

#include <cstdint>
#include <string>

#include "runtime/Function.h"

class IIMSDK {
public:
    virtual ~IIMSDK() = default;

    virtual void Uninit() = 0;
    // initCb(success, message).
    virtual void Init(const std::string& appId, const std::string& openId, lua::Function initCb) = 0;
    // recordCb(success, message), uploadCb(success, fileId, duration, message),
    // downloadCb(success, localPath, fileId, message), playCb(success, message); any may be none.
    virtual void SetLuaCallback(lua::Function recordCb, lua::Function uploadCb, lua::Function downloadCb,
                                lua::Function playCb) = 0;
    virtual void Poll() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // Throws std::invalid_argument when appId is not a 32-bit decimal number.
    virtual void ApplyPTTAuthbuffer(const std::string& appId, const std::string& roomId, const std::string& openId,
                                    const std::string& key) = 0;
    virtual void StartRecording() = 0;
    virtual void StopRecording() = 0;
    virtual void PauseRecording() = 0;
    virtual void ResumeRecording() = 0;
    virtual void CancelRecording() = 0;
    virtual void UploadRecordedFile(const std::string& filePath) = 0;
    virtual void DownloadRecordedFile(const std::string& fileId) = 0;
    virtual void PlayRecordedFile(const std::string& filePath) = 0;
    virtual void StopPlayFile() = 0;
    // Milliseconds.
    virtual std::int32_t GetVoiceFileDuration(const std::string& filePath) = 0;
    virtual void SetMicVolume(std::int32_t vol) = 0;
    virtual std::int32_t GetMicVolume() = 0;
    virtual void SetSpeakerVolume(std::int32_t vol) = 0;
    virtual std::int32_t GetSpeakerVolume() = 0;
};
