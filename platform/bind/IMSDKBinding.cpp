// Voice messages: IIMSDK with its two implementations (each constructible by scripts) and the factory
// IMSDKHelper. Callbacks are script functions or nil.

#include "platform/GMEIMSDK.h"
#include "platform/IIMSDK.h"
#include "platform/IMSDKHelper.h"
#include "platform/SimulationIMSDK.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"

namespace {

void Bind(lua::Binder& b) {
    b.Class<IIMSDK>("IIMSDK")
        .Method("Uninit", &IIMSDK::Uninit)
        .Method("Init", &IIMSDK::Init, {"appId", "openId", "initCb"})
        .Method("SetLuaCallback", &IIMSDK::SetLuaCallback, {"recordCb", "uploadCb", "downloadCb", "playCb"})
        .Method("Poll", &IIMSDK::Poll)
        .Method("Pause", &IIMSDK::Pause)
        .Method("Resume", &IIMSDK::Resume)
        .Method("ApplyPTTAuthbuffer", &IIMSDK::ApplyPTTAuthbuffer, {"appId", "roomId", "openId", "key"})
        .Method("StartRecording", &IIMSDK::StartRecording)
        .Method("StopRecording", &IIMSDK::StopRecording)
        .Method("PauseRecording", &IIMSDK::PauseRecording)
        .Method("ResumeRecording", &IIMSDK::ResumeRecording)
        .Method("CancelRecording", &IIMSDK::CancelRecording)
        .Method("UploadRecordedFile", &IIMSDK::UploadRecordedFile, {"filePath"})
        .Method("DownloadRecordedFile", &IIMSDK::DownloadRecordedFile, {"fileId"})
        .Method("PlayRecordedFile", &IIMSDK::PlayRecordedFile, {"filePath"})
        .Method("StopPlayFile", &IIMSDK::StopPlayFile)
        .Method("GetVoiceFileDuration", &IIMSDK::GetVoiceFileDuration, {"filePath"})
        .Method("SetMicVolume", &IIMSDK::SetMicVolume, {"vol"})
        .Method("GetMicVolume", &IIMSDK::GetMicVolume)
        .Method("SetSpeakerVolume", &IIMSDK::SetSpeakerVolume, {"vol"})
        .Method("GetSpeakerVolume", &IIMSDK::GetSpeakerVolume);
    b.Class<GMEIMSDK>("GMEIMSDK").Base<IIMSDK>().Constructor<>();
    b.Class<SimulationIMSDK>("SimulationIMSDK").Base<IIMSDK>().Constructor<>();
    b.Class<IMSDKHelper>("IMSDKHelper").StaticMethod("CreateIMSDK", &IMSDKHelper::CreateIMSDK);
}

const lua::BindingRegistrar registrar{"IMSDK", Bind};

}  // namespace
