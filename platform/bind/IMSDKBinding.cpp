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
        .Doc("Shuts the voice client down.")
        .Method("Init", &IIMSDK::Init, {"appId", "openId", "initCb"})
        .Doc("Starts the voice client for a user; `initCb`(success, message) follows inside a later Poll.",
             {{"appId", "the voice service's application id"}, {"openId", "the user's id in the voice service"},
              {"initCb", "function(success, message), or nil"}})
        .Method("SetLuaCallback", &IIMSDK::SetLuaCallback, {"recordCb", "uploadCb", "downloadCb", "playCb"})
        .Doc("Sets the functions that hear each completion inside Poll; any may be nil.",
             {{"recordCb", "function(success, message) after a recording"},
              {"uploadCb", "function(success, fileId, duration, message) after an upload"},
              {"downloadCb", "function(success, localPath, fileId, message) after a download"},
              {"playCb", "function(success, message) when a message has played"}})
        .Method("Poll", &IIMSDK::Poll)
        .Doc("Delivers the voice client's completions to the callbacks; call it once a frame. Raises the first "
             "script error of a callback afterwards.")
        .Method("Pause", &IIMSDK::Pause)
        .Doc("Suspends the voice client's audio.")
        .Method("Resume", &IIMSDK::Resume)
        .Doc("Resumes the voice client's audio.")
        .Method("ApplyPTTAuthbuffer", &IIMSDK::ApplyPTTAuthbuffer, {"appId", "roomId", "openId", "key"})
        .Doc("Authorises push-to-talk messages in a room, signing with the key (neither kept nor logged); raises "
             "an error when appId is not a 32-bit number.",
             {{"appId", "the voice service's application id, decimal"}, {"roomId", "the room messages belong to"},
              {"openId", "the user's id"}, {"key", "the application's authentication key"}})
        .Method("StartRecording", &IIMSDK::StartRecording)
        .Doc("Starts recording a message from the microphone; recordCb reports the result.")
        .Method("StopRecording", &IIMSDK::StopRecording)
        .Doc("Ends the recording; on success it is uploaded by itself and uploadCb gives the file id.")
        .Method("PauseRecording", &IIMSDK::PauseRecording)
        .Doc("Pauses the recording.")
        .Method("ResumeRecording", &IIMSDK::ResumeRecording)
        .Doc("Goes on with a paused recording.")
        .Method("CancelRecording", &IIMSDK::CancelRecording)
        .Doc("Ends the recording and throws it away.")
        .Method("UploadRecordedFile", &IIMSDK::UploadRecordedFile, {"filePath"})
        .Doc("Uploads a recorded message; uploadCb gives its file id and duration.",
             {{"filePath", "the recorded voice file"}})
        .Method("DownloadRecordedFile", &IIMSDK::DownloadRecordedFile, {"fileId"})
        .Doc("Downloads a message to a new voice file; downloadCb gives its local path.",
             {{"fileId", "the id its upload gave"}})
        .Method("PlayRecordedFile", &IIMSDK::PlayRecordedFile, {"filePath"})
        .Doc("Plays a voice file through the engine's mixer; playCb follows when it has played to its end.",
             {{"filePath", "a recorded or downloaded voice file"}})
        .Method("StopPlayFile", &IIMSDK::StopPlayFile)
        .Doc("Stops the message playing.")
        .Method("GetVoiceFileDuration", &IIMSDK::GetVoiceFileDuration, {"filePath"})
        .Doc("A voice file's length in milliseconds.", {{"filePath", "the voice file"}})
        .Method("SetMicVolume", &IIMSDK::SetMicVolume, {"vol"})
        .Doc("Sets the microphone's volume.", {{"vol", "the volume, passed to the client unchanged"}})
        .Method("GetMicVolume", &IIMSDK::GetMicVolume)
        .Doc("The microphone's volume.")
        .Method("SetSpeakerVolume", &IIMSDK::SetSpeakerVolume, {"vol"})
        .Doc("Sets the speaker's volume.", {{"vol", "the volume, passed to the client unchanged"}})
        .Method("GetSpeakerVolume", &IIMSDK::GetSpeakerVolume)
        .Doc("The speaker's volume.");
    b.Class<GMEIMSDK>("GMEIMSDK").Base<IIMSDK>().Constructor<>()
        .Doc("The voice-message service through the push-to-talk voice client (phones).");
    b.Class<SimulationIMSDK>("SimulationIMSDK").Base<IIMSDK>().Constructor<>()
        .Doc("A voice-message service that accepts every call and answers only Init (desktops).");
    b.Class<IMSDKHelper>("IMSDKHelper").StaticMethod("CreateIMSDK", &IMSDKHelper::CreateIMSDK)
        .Doc("A new voice-message service for the platform: the voice client on Android and iPhone, the simulation "
             "elsewhere.");
}

const lua::BindingRegistrar registrar{"IMSDK", Bind};

}  // namespace
