#pragma once
// Voice messages through the push-to-talk voice client (sdk/voice): recordings and downloads go to
// new voice files (VoiceFileNames), a finished recording is uploaded by itself, and each completion
// calls the script function set for it with (success, ..., message), the message chosen by the
// client's result code. All client state is in the client's context; this object holds the script
// functions and its handlers on the client's events, attached once however often Init is called.
//
// Everything reaches the scripts inside Poll: the client's events, and calls the client refused at
// once (a recording without microphone permission, an upload without authorisation, ...), reported
// through the same callback in the next Poll. A script error in one callback does not keep the others
// from theirs; Poll raises the first one afterwards. Messages play through the engine's mixer
// (VoicePlaybackSink), and "play" completes when the message has played to its end. The authentication key is used to sign the
// authorisation and is neither kept nor logged. Main thread.

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "log/ILog.h"
#include "platform/IIMSDK.h"
#include "platform/VoicePlaybackSink.h"
#include "sdk/voice/EventSubscription.h"

class GMEIMSDK : public IIMSDK {
public:
    GMEIMSDK();
    ~GMEIMSDK() override;
    GMEIMSDK(const GMEIMSDK&) = delete;
    GMEIMSDK& operator=(const GMEIMSDK&) = delete;

    void Uninit() override;
    void Init(const std::string& appId, const std::string& openId, lua::Function initCb) override;
    void SetLuaCallback(lua::Function recordCb, lua::Function uploadCb, lua::Function downloadCb,
                        lua::Function playCb) override;
    void Poll() override;
    void Pause() override;
    void Resume() override;
    void ApplyPTTAuthbuffer(const std::string& appId, const std::string& roomId, const std::string& openId,
                            const std::string& key) override;
    void StartRecording() override;
    void StopRecording() override;
    void PauseRecording() override;
    void ResumeRecording() override;
    void CancelRecording() override;
    void UploadRecordedFile(const std::string& filePath) override;
    void DownloadRecordedFile(const std::string& fileId) override;
    void PlayRecordedFile(const std::string& filePath) override;
    void StopPlayFile() override;
    std::int32_t GetVoiceFileDuration(const std::string& filePath) override;
    void SetMicVolume(std::int32_t vol) override;
    std::int32_t GetMicVolume() override;
    void SetSpeakerVolume(std::int32_t vol) override;
    std::int32_t GetSpeakerVolume() override;

    // The status texts by result code (0 is success).
    static std::string InitMessage(int code);
    static std::string RecordMessage(int code);
    static std::string UploadMessage(int code);
    static std::string DownloadMessage(int code);
    static std::string PlayMessage(int code);

private:
    void OnRecordFileComplete(int code, const std::string& filePath);
    void OnUploadFileComplete(int code, const std::string& filePath, const std::string& fileId);
    void OnDownloadFileComplete(int code, const std::string& filePath, const std::string& fileId);
    void OnPlayFileComplete(int code, const std::string& filePath);
    // Reports a refused call through its callback in the next Poll.
    void Refused(std::function<void()> report);

    std::shared_ptr<ILog> _log;
    lua::Function _recordFunc;
    lua::Function _uploadFunc;
    lua::Function _downloadFunc;
    lua::Function _playFunc;
    std::vector<voice::EventSubscription> _handlers;
    std::deque<std::function<void()>> _refusals;
    // Where this service's messages play, set for the client at Init.
    std::shared_ptr<VoicePlaybackSink> _sink = std::make_shared<VoicePlaybackSink>();
};
