#include "platform/GMEIMSDK.h"

#include <charconv>
#include <chrono>
#include <exception>
#include <stdexcept>

#include "log/OneLog.h"
#include "platform/VoiceFileNames.h"
#include "sdk/voice/AuthBuffer.h"
#include "sdk/voice/ITMGContext.h"
#include "sdk/voice/VoiceError.h"

namespace {

voice::PttController& Ptt() { return voice::ITMGContext::Instance().GetPTT(); }

void CallIfSet(const lua::Function& fn, const auto&... args) {
    if (fn.IsAlive()) fn.Call(args...);
}

std::int32_t ParseAppId(const std::string& text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("ApplyPTTAuthbuffer: the app id '" + text + "' is not a 32-bit decimal number");
    return value;
}

}  // namespace

GMEIMSDK::GMEIMSDK() : _log(OneLog::GetMultiLog<GMEIMSDK>()) {}

GMEIMSDK::~GMEIMSDK() {
    auto& context = voice::ITMGContext::Instance();
    if (context.playbackSink() == _sink) context.SetPlaybackSink(nullptr);
}

std::string GMEIMSDK::InitMessage(int code) { return code == 0 ? "语音初始化成功" : "语音初始化失败" + std::to_string(code); }

std::string GMEIMSDK::RecordMessage(int code) {
    if (code == 0) return "录音完成";
    if (code == voice::kNoMicPermission) return "请检查麦克风权限是否开启";
    if (code == voice::kRecordTooShort) return "录音时间太短";
    return "录音失败: " + std::to_string(code);
}

std::string GMEIMSDK::UploadMessage(int code) { return code == 0 ? "上传录音文件成功" : "上传录音文件失败: " + std::to_string(code); }

std::string GMEIMSDK::DownloadMessage(int code) {
    return code == 0 ? "下载录音文件成功" : "下载录音文件失败: " + std::to_string(code);
}

std::string GMEIMSDK::PlayMessage(int code) { return code == 0 ? "播放录音文件成功" : "播放录音文件失败: " + std::to_string(code); }

void GMEIMSDK::Uninit() { voice::ITMGContext::Instance().Uninit(); }

void GMEIMSDK::Init(const std::string& appId, const std::string& openId, lua::Function initCb) {
    auto& context = voice::ITMGContext::Instance();
    const int result = context.Init(appId, openId);
    // Attached once: a second Init would otherwise hand every completion to the scripts twice.
    if (_handlers.empty()) {
        auto& ptt = context.GetPTT();
        _handlers.push_back(ptt.OnRecordFileComplete([this](int c, const std::string& p) { OnRecordFileComplete(c, p); }));
        _handlers.push_back(ptt.OnUploadFileComplete(
            [this](int c, const std::string& p, const std::string& id) { OnUploadFileComplete(c, p, id); }));
        _handlers.push_back(ptt.OnDownloadFileComplete(
            [this](int c, const std::string& p, const std::string& id) { OnDownloadFileComplete(c, p, id); }));
        _handlers.push_back(ptt.OnPlayFileComplete([this](int c, const std::string& p) { OnPlayFileComplete(c, p); }));
    }
    context.SetLogLevel(voice::LogLevel::None, voice::LogLevel::None);
    context.SetPlaybackSink(_sink);
    CallIfSet(initCb, result == 0, InitMessage(result));
}

void GMEIMSDK::SetLuaCallback(lua::Function recordCb, lua::Function uploadCb, lua::Function downloadCb,
                              lua::Function playCb) {
    _recordFunc = std::move(recordCb);
    _uploadFunc = std::move(uploadCb);
    _downloadFunc = std::move(downloadCb);
    _playFunc = std::move(playCb);
}

void GMEIMSDK::Refused(std::function<void()> report) { _refusals.push_back(std::move(report)); }

void GMEIMSDK::Poll() {
    std::exception_ptr first;
    std::deque<std::function<void()>> refusals;
    refusals.swap(_refusals);
    for (auto& report : refusals) {
        try {
            report();
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    try {
        voice::ITMGContext::Instance().Poll();
    } catch (...) {
        if (!first) first = std::current_exception();
    }
    if (first) std::rethrow_exception(first);
}

void GMEIMSDK::Pause() { voice::ITMGContext::Instance().Pause(); }

void GMEIMSDK::Resume() { voice::ITMGContext::Instance().Resume(); }

void GMEIMSDK::ApplyPTTAuthbuffer(const std::string& appId, const std::string& roomId, const std::string& openId,
                                  const std::string& key) {
    const std::int32_t app = ParseAppId(appId);
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::int64_t expiry =
        std::chrono::duration_cast<std::chrono::seconds>(now).count() + voice::AuthBuffer::kValiditySeconds;
    const std::string buffer = voice::AuthBuffer::Generate(app, roomId, openId, key, expiry);
    const int result = Ptt().ApplyPTTAuthbuffer(buffer);
    if (result != 0) _log->Warning("ApplyPTTAuthbuffer for app " + appId + " and room " + roomId + " failed: " + std::to_string(result));
}

void GMEIMSDK::StartRecording() {
    const int result = Ptt().StartRecording(VoiceFileNames::NewVoicePath());
    if (result != 0) Refused([this, result] { CallIfSet(_recordFunc, false, RecordMessage(result)); });
}

void GMEIMSDK::StopRecording() { Ptt().StopRecording(); }

void GMEIMSDK::PauseRecording() { Ptt().PauseRecording(); }

void GMEIMSDK::ResumeRecording() { Ptt().ResumeRecording(); }

void GMEIMSDK::CancelRecording() { Ptt().CancelRecording(); }

void GMEIMSDK::UploadRecordedFile(const std::string& filePath) {
    const int result = Ptt().UploadRecordedFile(filePath);
    if (result != 0)
        Refused([this, result] { CallIfSet(_uploadFunc, false, std::string(), std::int32_t{0}, UploadMessage(result)); });
}

void GMEIMSDK::DownloadRecordedFile(const std::string& fileId) {
    const std::string path = VoiceFileNames::NewVoicePath();
    const int result = Ptt().DownloadRecordedFile(fileId, path);
    if (result != 0)
        Refused([this, result, path, fileId] { CallIfSet(_downloadFunc, false, path, fileId, DownloadMessage(result)); });
}

void GMEIMSDK::PlayRecordedFile(const std::string& filePath) {
    const int result = Ptt().PlayRecordedFile(filePath);
    if (result != 0) Refused([this, result] { CallIfSet(_playFunc, false, PlayMessage(result)); });
}

void GMEIMSDK::StopPlayFile() { Ptt().StopPlayFile(); }

std::int32_t GMEIMSDK::GetVoiceFileDuration(const std::string& filePath) { return Ptt().GetVoiceFileDuration(filePath); }

void GMEIMSDK::SetMicVolume(std::int32_t vol) { Ptt().SetMicVolume(vol); }

std::int32_t GMEIMSDK::GetMicVolume() { return Ptt().GetMicVolume(); }

void GMEIMSDK::SetSpeakerVolume(std::int32_t vol) { Ptt().SetSpeakerVolume(vol); }

std::int32_t GMEIMSDK::GetSpeakerVolume() { return Ptt().GetSpeakerVolume(); }

void GMEIMSDK::OnRecordFileComplete(int code, const std::string& filePath) {
    // A recording is uploaded without a further call from the scripts.
    if (code == 0) UploadRecordedFile(filePath);
    CallIfSet(_recordFunc, code == 0, RecordMessage(code));
}

void GMEIMSDK::OnUploadFileComplete(int code, const std::string& filePath, const std::string& fileId) {
    const std::int32_t duration = GetVoiceFileDuration(filePath);
    CallIfSet(_uploadFunc, code == 0, fileId, duration, UploadMessage(code));
}

void GMEIMSDK::OnDownloadFileComplete(int code, const std::string& filePath, const std::string& fileId) {
    CallIfSet(_downloadFunc, code == 0, filePath, fileId, DownloadMessage(code));
}

void GMEIMSDK::OnPlayFileComplete(int code, const std::string&) { CallIfSet(_playFunc, code == 0, PlayMessage(code)); }
