#include "sdk/voice/PttController.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "engine/io/AtomicFile.h"
#include "engine/io/FileRead.h"
#include "sdk/voice/VoiceError.h"
#include "sdk/voice/VoiceFileReader.h"
#include "sdk/voice/detail/VoiceState.h"

namespace voice {

namespace {

using detail::Completion;
using detail::VoiceState;

template <class Map, class Handler>
EventSubscription Attach(VoiceState& state, Map VoiceState::*map, Handler handler) {
    if (!handler) return {};
    const std::uint64_t id = state.nextHandler++;
    (state.*map)[id] = std::move(handler);
    return EventSubscription([&state, map, id] { (state.*map).erase(id); });
}

std::int64_t WallSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The file's size and modification time, or none.
std::optional<VoiceState::KnownLength> Stamp(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;
    const auto time = std::filesystem::last_write_time(path, ec);
    if (ec) return std::nullopt;
    return VoiceState::KnownLength{size, static_cast<std::int64_t>(time.time_since_epoch().count()), 0};
}

}  // namespace

EventSubscription PttController::OnRecordFileComplete(RecordHandler handler) {
    return Attach(_state, &VoiceState::recordHandlers, std::move(handler));
}
EventSubscription PttController::OnUploadFileComplete(TransferHandler handler) {
    return Attach(_state, &VoiceState::uploadHandlers, std::move(handler));
}
EventSubscription PttController::OnDownloadFileComplete(TransferHandler handler) {
    return Attach(_state, &VoiceState::downloadHandlers, std::move(handler));
}
EventSubscription PttController::OnPlayFileComplete(PlayHandler handler) {
    return Attach(_state, &VoiceState::playHandlers, std::move(handler));
}

int PttController::ApplyPTTAuthbuffer(const std::string& buffer) {
    if (!_state.initialised) return kNotInitialised;
    const auto fields = AuthBuffer::Read(buffer);
    if (!fields || std::to_string(fields->appId) != _state.appId) return kInvalidArgument;
    _state.authBuffer = buffer;
    _state.auth = *fields;
    return kOk;
}

int PttController::StartRecording(const std::string& filePath) {
    if (!_state.initialised) return kNotInitialised;
    if (filePath.empty()) return kInvalidArgument;
    if (_state.recording.active) return kRecordFailed;
    const MicrophoneDevice device = Microphone::Current();
    if (!device.permission) return kNoMicPermission;
    _state.recording = {};
    _state.recording.active = true;
    _state.recording.since = _state.Now();
    _state.recording.path = filePath;
    _state.recording.device = device;
    return kOk;
}

int PttController::StopRecording() {
    if (!_state.initialised) return kNotInitialised;
    if (!_state.recording.active) return kNotRecording;
    _state.FinishRecording(std::min(_state.RecordedSeconds(), VoiceState::kLongestRecording));
    return kOk;
}

int PttController::PauseRecording() {
    if (!_state.initialised) return kNotInitialised;
    if (!_state.recording.active) return kNotRecording;
    _state.Fold();
    _state.recording.paused = true;
    return kOk;
}

int PttController::ResumeRecording() {
    if (!_state.initialised) return kNotInitialised;
    if (!_state.recording.active) return kNotRecording;
    _state.Fold();
    _state.recording.paused = false;
    return kOk;
}

int PttController::CancelRecording() {
    if (!_state.initialised) return kNotInitialised;
    if (!_state.recording.active) return kNotRecording;
    _state.recording.active = false;
    return kOk;
}

int PttController::UploadRecordedFile(const std::string& filePath) {
    if (!_state.initialised) return kNotInitialised;
    if (filePath.empty()) return kInvalidArgument;
    if (_state.authBuffer.empty() || _state.auth.expiry <= WallSeconds()) return kNoAuthBuffer;
    VoiceState* state = &_state;
    _state.Enqueue([state, filePath, service = _state.service, appId = _state.auth.appId, auth = _state.authBuffer] {
        Completion done{Completion::Kind::Upload, kOk, filePath, {}, 0, 0, std::nullopt};
        const auto bytes = engine::ReadFileBytes(filePath, nullptr, {VoiceFileReader::kMaxFileBytes});
        const auto ms = bytes ? VoiceFileReader::DurationMs(*bytes) : std::nullopt;
        if (!ms) {
            state->Log(LogLevel::Error, "cannot upload " + filePath + ": not a readable voice file");
            done.code = kFileUnreadable;
            return done;
        }
        done.durationMs = *ms;
        auto result = VoiceService::Upload(service, appId, auth, *bytes);
        done.code = result.code;
        done.fileId = std::move(result.text);
        if (done.code != kOk) state->Log(LogLevel::Error, "the upload of " + filePath + " failed (" + std::to_string(done.code) + ")");
        else state->Log(LogLevel::Info, "uploaded " + filePath + " as " + done.fileId);
        return done;
    });
    return kOk;
}

int PttController::DownloadRecordedFile(const std::string& fileId, const std::string& filePath) {
    if (!_state.initialised) return kNotInitialised;
    if (fileId.empty() || filePath.empty()) return kInvalidArgument;
    if (_state.authBuffer.empty() || _state.auth.expiry <= WallSeconds()) return kNoAuthBuffer;
    if (!VoiceService::IsServiceFileId(_state.service, fileId)) return kForeignFileId;
    VoiceState* state = &_state;
    _state.Enqueue([state, fileId, filePath, service = _state.service, auth = _state.authBuffer] {
        Completion done{Completion::Kind::Download, kOk, filePath, fileId, 0, 0, std::nullopt};
        auto result = VoiceService::Download(service, fileId, auth, VoiceFileReader::kMaxFileBytes);
        done.code = result.code;
        if (done.code == kOk) {
            try {
                engine::WriteFileAtomically(filePath, result.bytes);
            } catch (const std::exception& e) {
                state->Log(LogLevel::Error, e.what());
                done.code = kFileWriteFailed;
            }
        }
        if (done.code != kOk) state->Log(LogLevel::Error, "the download of " + fileId + " failed (" + std::to_string(done.code) + ")");
        return done;
    });
    return kOk;
}

int PttController::PlayRecordedFile(const std::string& filePath) {
    if (!_state.initialised) return kNotInitialised;
    if (filePath.empty()) return kInvalidArgument;
    _state.InterruptPlayback();
    _state.playback.active = true;
    _state.playback.started = false;
    _state.playback.path = filePath;
    const std::uint64_t generation = ++_state.playback.generation;
    _state.Enqueue([filePath, generation] {
        Completion done{Completion::Kind::PlayReady, kOk, filePath, {}, generation, 0, VoiceFileReader::DecodeFile(filePath)};
        if (!done.voice) done.code = kPlayBadFile;
        return done;
    });
    return kOk;
}

int PttController::StopPlayFile() {
    if (!_state.initialised) return kNotInitialised;
    _state.InterruptPlayback();
    return kOk;
}

std::int32_t PttController::GetVoiceFileDuration(const std::string& filePath) {
    const auto stamp = Stamp(filePath);
    if (!stamp) return 0;
    const auto known = _state.lengths.find(filePath);
    if (known != _state.lengths.end() && known->second.size == stamp->size && known->second.modified == stamp->modified)
        return known->second.ms;
    const std::int32_t ms = VoiceFileReader::DurationMsOfFile(filePath).value_or(0);
    if (ms > 0) _state.lengths[filePath] = {stamp->size, stamp->modified, ms};
    return ms;
}

int PttController::SetMicVolume(int volume) {
    if (volume < 0 || volume > 200) return kInvalidArgument;
    _state.micVolume = volume;
    return kOk;
}

int PttController::GetMicVolume() const { return _state.micVolume; }

int PttController::SetSpeakerVolume(int volume) {
    if (volume < 0 || volume > 200) return kInvalidArgument;
    _state.speakerVolume = volume;
    return kOk;
}

int PttController::GetSpeakerVolume() const { return _state.speakerVolume; }

}  // namespace voice
