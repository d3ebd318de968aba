#pragma once
// The push-to-talk controller of the voice client (ITMGContext::GetPTT()): recording from the
// microphone into a voice file, upload to the voice store and download from it, playback, volumes.
//
// Every call is made on the main thread and answers at once with a VoiceError: kOk when the work was
// accepted, or why it was refused (then nothing happens and no event follows). Accepted work on files
// and the network runs on the client's worker thread; its outcome is an event, raised only inside
// ITMGContext::Poll:
//
//   record complete   (code, file path)            after StopRecording, or by itself at 58 s
//   upload complete   (code, file path, file id)   the file id is the object's URL at the store
//   download complete (code, file path, file id)
//   play complete     (code, file path)            at the end of the message, or when it stops or fails
//
// A recording's length is measured from start to stop on the context's clock, pauses not counted; less
// than a second gives kRecordTooShort and no file.

#include <cstdint>
#include <functional>
#include <string>

#include "sdk/voice/EventSubscription.h"

namespace voice {

namespace detail {
struct VoiceState;
}

class PttController {
public:
    using RecordHandler = std::function<void(int code, const std::string& filePath)>;
    using TransferHandler = std::function<void(int code, const std::string& filePath, const std::string& fileId)>;
    using PlayHandler = std::function<void(int code, const std::string& filePath)>;

    explicit PttController(detail::VoiceState& state) : _state(state) {}
    PttController(const PttController&) = delete;
    PttController& operator=(const PttController&) = delete;

    // Handlers run in the order attached; one that throws does not keep the others from their events
    // (Poll throws the first exception once every event has been handed out).
    EventSubscription OnRecordFileComplete(RecordHandler handler);
    EventSubscription OnUploadFileComplete(TransferHandler handler);
    EventSubscription OnDownloadFileComplete(TransferHandler handler);
    EventSubscription OnPlayFileComplete(PlayHandler handler);

    // The authorisation for the store (AuthBuffer), for the app Init was given. kInvalidArgument when it
    // is not of the buffer's shape or is for another app.
    int ApplyPTTAuthbuffer(const std::string& buffer);

    int StartRecording(const std::string& filePath);
    int StopRecording();
    int PauseRecording();
    int ResumeRecording();
    // Ends the recording with no file and no event.
    int CancelRecording();

    int UploadRecordedFile(const std::string& filePath);
    // Only a file id of the configured store is fetched (kForeignFileId otherwise).
    int DownloadRecordedFile(const std::string& fileId, const std::string& filePath);
    // Stops what plays (its event says kPlayInterrupted) and plays the file.
    int PlayRecordedFile(const std::string& filePath);
    int StopPlayFile();
    // The file's length in milliseconds; 0 when it is not a readable voice file.
    std::int32_t GetVoiceFileDuration(const std::string& filePath);

    // 0 to 200; 100 leaves the level as it is.
    int SetMicVolume(int volume);
    int GetMicVolume() const;
    int SetSpeakerVolume(int volume);
    int GetSpeakerVolume() const;

private:
    detail::VoiceState& _state;
};

}  // namespace voice
