#include "sdk/voice/ITMGContext.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "sdk/voice/TimedPlaybackSink.h"
#include "sdk/voice/VoiceError.h"
#include "sdk/voice/VoiceFileWriter.h"
#include "sdk/voice/detail/VoiceState.h"

namespace voice {

namespace detail {

void VoiceState::Log(LogLevel level, const std::string& line) const {
    if (level != LogLevel::None && static_cast<int>(consoleLevel.load()) >= static_cast<int>(level))
        std::fprintf(stderr, "voice: %s\n", line.c_str());
}

void VoiceState::Enqueue(std::function<Completion()> job) {
    std::lock_guard lock(mutex);
    jobs.push_back(std::move(job));
    wake.notify_one();
}

void VoiceState::Complete(Completion completion) {
    std::lock_guard lock(mutex);
    completions.push_back(std::move(completion));
}

void VoiceState::StartWorker() {
    std::lock_guard lock(mutex);
    stopping = false;
    worker = std::thread([this] {
        std::unique_lock lock(mutex);
        while (true) {
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (stopping) break;
            auto job = std::move(jobs.front());
            jobs.pop_front();
            working = true;
            lock.unlock();
            Completion done = job();
            lock.lock();
            working = false;
            if (!stopping) completions.push_back(std::move(done));
            idle.notify_all();
        }
        working = false;
        idle.notify_all();
    });
}

void VoiceState::StopWorker() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        jobs.clear();
        wake.notify_all();
    }
    if (worker.joinable()) worker.join();
    std::lock_guard lock(mutex);
    completions.clear();
}

void VoiceState::FinishRecording(double seconds) {
    recording.active = false;
    if (seconds < kShortestRecording) {
        Complete({Completion::Kind::Record, kRecordTooShort, recording.path, {}, 0, 0, std::nullopt});
        return;
    }
    Enqueue([device = recording.device, seconds, gain = micVolume / 100.0, path = recording.path, this] {
        const auto samples = Microphone::Capture(device, seconds, gain);
        const bool written = VoiceFileWriter::Write(path, samples, Microphone::kFrequency);
        if (!written) Log(LogLevel::Error, "the recording could not be written to " + path);
        return Completion{Completion::Kind::Record, written ? kOk : kRecordFailed, path, {}, 0, 0, std::nullopt};
    });
}

void VoiceState::RememberLength(const std::string& path, std::int32_t ms) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return;
    const auto time = std::filesystem::last_write_time(path, ec);
    if (ec) return;
    lengths[path] = {size, static_cast<std::int64_t>(time.time_since_epoch().count()), ms};
}

void VoiceState::InterruptPlayback() {
    if (!playback.active) return;
    if (playback.started) Sink().Stop();
    playback.active = false;
    ++playback.generation;
    Complete({Completion::Kind::Play, kPlayInterrupted, playback.path, {}, 0, 0, std::nullopt});
}

}  // namespace detail

namespace {

bool Decimal(const std::string& text) {
    if (text.empty() || text.size() > 20) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

ITMGContext& ITMGContext::Instance() {
    // Never destroyed: handlers and a worker may outlive static destruction at the end of the process.
    static ITMGContext* context = new ITMGContext();
    return *context;
}

ITMGContext::ITMGContext() : _state(new detail::VoiceState()), _ptt(*_state) {
    _state->clock = &SteadySeconds;
    _state->timedSink = std::make_shared<TimedPlaybackSink>([state = _state] { return state->Now(); });
}

int ITMGContext::Init(const std::string& appId, const std::string& openId) {
    if (!Decimal(appId) || !Decimal(openId)) return kInvalidArgument;
    if (_state->initialised && _state->appId == appId && _state->openId == openId) return kOk;
    if (_state->initialised) Uninit();
    _state->appId = appId;
    _state->openId = openId;
    _state->initialised = true;
    _state->StartWorker();
    return kOk;
}

int ITMGContext::Uninit() {
    if (!_state->initialised) return kNotInitialised;
    _state->recording.active = false;
    if (_state->playback.active && _state->playback.started) _state->Sink().Stop();
    _state->playback.active = false;
    ++_state->playback.generation;
    _state->StopWorker();
    _state->initialised = false;
    _state->contextPaused = false;
    _state->authBuffer.clear();
    _state->auth = {};
    return kOk;
}

bool ITMGContext::IsInitialised() const { return _state->initialised; }

void ITMGContext::Poll() {
    detail::VoiceState& s = *_state;
    if (!s.initialised) return;
    if (s.recording.active && s.RecordedSeconds() >= detail::VoiceState::kLongestRecording)
        s.FinishRecording(detail::VoiceState::kLongestRecording);
    std::deque<detail::Completion> ready;
    {
        std::lock_guard lock(s.mutex);
        ready.swap(s.completions);
    }
    std::exception_ptr first;
    auto deliver = [&first](const auto& handlers, const auto&... args) {
        const auto copy = handlers;  // a handler may attach or detach others
        for (const auto& [id, handler] : copy) {
            try {
                handler(args...);
            } catch (...) {
                if (!first) first = std::current_exception();
            }
        }
    };
    using Kind = detail::Completion::Kind;
    for (auto& done : ready) {
        switch (done.kind) {
            case Kind::Record: deliver(s.recordHandlers, done.code, done.path); break;
            case Kind::Upload:
                if (done.durationMs > 0) s.RememberLength(done.path, done.durationMs);
                deliver(s.uploadHandlers, done.code, done.path, done.fileId); break;
            case Kind::Download: deliver(s.downloadHandlers, done.code, done.path, done.fileId); break;
            case Kind::Play: deliver(s.playHandlers, done.code, done.path); break;
            case Kind::PlayReady:
                if (!s.playback.active || done.generation != s.playback.generation) break;
                if (done.code != kOk) {
                    s.playback.active = false;
                    deliver(s.playHandlers, done.code, done.path);
                    break;
                }
                {
                    DecodedVoice voice = std::move(*done.voice);
                    if (s.speakerVolume != 100)
                        for (float& x : voice.samples) x = std::clamp(x * s.speakerVolume / 100.0f, -1.0f, 1.0f);
                    if (s.Sink().Start(std::move(voice))) {
                        s.playback.started = true;
                        if (s.contextPaused) s.Sink().Pause();
                    } else {
                        s.playback.active = false;
                        deliver(s.playHandlers, static_cast<int>(kPlayFailed), done.path);
                    }
                }
                break;
        }
    }
    if (s.playback.active && s.playback.started && s.Sink().Finished()) {
        s.playback.active = false;
        deliver(s.playHandlers, static_cast<int>(kOk), s.playback.path);
    }
    if (first) std::rethrow_exception(first);
}

int ITMGContext::Pause() {
    if (!_state->initialised) return kNotInitialised;
    if (_state->contextPaused) return kOk;
    _state->Fold();
    _state->contextPaused = true;
    if (_state->playback.active && _state->playback.started) _state->Sink().Pause();
    return kOk;
}

int ITMGContext::Resume() {
    if (!_state->initialised) return kNotInitialised;
    if (!_state->contextPaused) return kOk;
    _state->Fold();
    _state->contextPaused = false;
    if (_state->playback.active && _state->playback.started) _state->Sink().Resume();
    return kOk;
}

PttController& ITMGContext::GetPTT() { return _ptt; }

void ITMGContext::SetLogLevel(LogLevel console, LogLevel file) {
    _state->consoleLevel = console;
    _state->fileLevel = file;
}

void ITMGContext::SetServiceSettings(VoiceServiceSettings settings) { _state->service = std::move(settings); }

const std::shared_ptr<PlaybackSink>& ITMGContext::playbackSink() const { return _state->sink; }

void ITMGContext::SetPlaybackSink(std::shared_ptr<PlaybackSink> sink) {
    if (sink == _state->sink) return;
    if (_state->playback.active) _state->InterruptPlayback();
    _state->sink = std::move(sink);
}

void ITMGContext::SetClock(std::function<double()> clock) {
    _state->Fold();
    _state->clock = clock ? std::move(clock) : std::function<double()>(&SteadySeconds);
    _state->recording.since = _state->Now();
}

bool ITMGContext::WaitForWorker(double seconds) {
    std::unique_lock lock(_state->mutex);
    return _state->idle.wait_for(lock, std::chrono::duration<double>(seconds),
                                 [this] { return _state->jobs.empty() && !_state->working; });
}

}  // namespace voice
