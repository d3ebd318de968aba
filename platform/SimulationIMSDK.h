#pragma once
// Voice messages where there is no voice client (desktops): Init answers (true, "初始化完成"), every
// other call is accepted and does nothing, and no other callback ever comes. Durations are 0, volumes
// 100.

#include <memory>

#include "log/ILog.h"
#include "platform/IIMSDK.h"

class SimulationIMSDK : public IIMSDK {
public:
    SimulationIMSDK();

    void Uninit() override {}
    void Init(const std::string& appId, const std::string& openId, lua::Function initCb) override;
    void SetLuaCallback(lua::Function, lua::Function, lua::Function, lua::Function) override {}
    void Poll() override {}
    void Pause() override {}
    void Resume() override {}
    void ApplyPTTAuthbuffer(const std::string&, const std::string&, const std::string&, const std::string&) override {}
    void StartRecording() override {}
    void StopRecording() override {}
    void PauseRecording() override {}
    void ResumeRecording() override {}
    void CancelRecording() override {}
    void UploadRecordedFile(const std::string&) override {}
    void DownloadRecordedFile(const std::string&) override {}
    void PlayRecordedFile(const std::string&) override {}
    void StopPlayFile() override {}
    std::int32_t GetVoiceFileDuration(const std::string&) override { return 0; }
    void SetMicVolume(std::int32_t) override {}
    std::int32_t GetMicVolume() override { return 100; }
    void SetSpeakerVolume(std::int32_t) override {}
    std::int32_t GetSpeakerVolume() override { return 100; }

private:
    std::shared_ptr<ILog> _log;
};
