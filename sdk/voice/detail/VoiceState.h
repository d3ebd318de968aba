#pragma once
// The state the context and its controller share. The queues (jobs for the worker, completed events
// for Poll) are under `mutex`; everything else belongs to the main thread.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "sdk/voice/AuthBuffer.h"
#include "sdk/voice/DecodedVoice.h"
#include "sdk/voice/ITMGContext.h"
#include "sdk/voice/Microphone.h"
#include "sdk/voice/PttController.h"

namespace voice::detail {

struct Completion {
    enum class Kind { Record, Upload, Download, Play, PlayReady };
    Kind kind = Kind::Record;
    int code = 0;
    std::string path;
    std::string fileId;
    std::uint64_t generation = 0;  // PlayReady: the playback it is for
    std::int32_t durationMs = 0;   // Upload: the length of the file sent
    std::optional<DecodedVoice> voice;
};

struct VoiceState {
    static constexpr double kLongestRecording = 58.0;
    static constexpr double kShortestRecording = 1.0;

    // Guarded by mutex.
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<Completion()>> jobs;
    std::deque<Completion> completions;
    bool stopping = false;
    bool working = false;
    std::thread worker;

    // Main thread.
    bool initialised = false;
    std::string appId;
    std::string openId;
    std::string authBuffer;
    AuthFields auth;
    struct Recording {
        bool active = false;
        bool paused = false;
        double seconds = 0;  // counted before `since`
        double since = 0;
        std::string path;
        MicrophoneDevice device;
    } recording;
    struct Playback {
        bool active = false;
        bool started = false;  // handed to the sink
        std::string path;
        std::uint64_t generation = 0;
    } playback;
    bool contextPaused = false;
    int micVolume = 100;
    int speakerVolume = 100;
    std::uint64_t nextHandler = 1;
    std::map<std::uint64_t, PttController::RecordHandler> recordHandlers;
    std::map<std::uint64_t, PttController::TransferHandler> uploadHandlers;
    std::map<std::uint64_t, PttController::TransferHandler> downloadHandlers;
    std::map<std::uint64_t, PttController::PlayHandler> playHandlers;
    std::shared_ptr<PlaybackSink> sink;
    std::shared_ptr<PlaybackSink> timedSink;
    std::function<double()> clock;
    VoiceServiceSettings service;
    std::atomic<LogLevel> consoleLevel{LogLevel::Error};  // read by the worker too
    LogLevel fileLevel = LogLevel::Error;
    // Lengths found by uploads, by path, with the size and time of the file they were read from.
    struct KnownLength {
        std::uintmax_t size = 0;
        std::int64_t modified = 0;
        std::int32_t ms = 0;
    };
    std::map<std::string, KnownLength> lengths;
    // Remembers the length of the file at `path` as it is now.
    void RememberLength(const std::string& path, std::int32_t ms);

    double Now() const { return clock(); }
    bool Counting() const { return recording.active && !recording.paused && !contextPaused; }
    double RecordedSeconds() const { return recording.seconds + (Counting() ? Now() - recording.since : 0.0); }
    // Folds the running time into `seconds` before a change of what counts.
    void Fold() {
        recording.seconds = RecordedSeconds();
        recording.since = Now();
    }
    PlaybackSink& Sink() { return sink ? *sink : *timedSink; }

    void Log(LogLevel level, const std::string& line) const;
    void Enqueue(std::function<Completion()> job);
    void Complete(Completion completion);
    void StartWorker();
    void StopWorker();
    // Ends the recording of `seconds`: too short is an event at once, else the worker writes the file.
    void FinishRecording(double seconds);
    void InterruptPlayback();
};

}  // namespace voice::detail
