#pragma once
// The voice client's context, one a process (Instance()): it is initialised for an app and a user,
// owns the push-to-talk controller and the worker thread, and hands out the controller's events in
// Poll, which the app calls regularly on its main thread (once a frame). Nothing reaches the app from
// another thread.
//
// The store it talks to (SetServiceSettings), where its microphone comes from (Microphone) and where its
// playback goes (SetPlaybackSink) are the host's to set. Every member but Instance() is for the main
// thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "sdk/voice/PlaybackSink.h"
#include "sdk/voice/PttController.h"
#include "sdk/voice/VoiceService.h"

namespace voice {

enum class LogLevel { None = 0, Error = 1, Info = 2 };

class ITMGContext {
public:
    static ITMGContext& Instance();

    // `appId` and `openId` are decimal numbers (kInvalidArgument otherwise). A second Init for the same
    // ids is kOk and changes nothing; for other ids it starts afresh, as after Uninit.
    int Init(const std::string& appId, const std::string& openId);
    // Ends recording and playback, drops the work not done and the events not handed out, and waits for
    // the worker. Attached handlers stay attached.
    int Uninit();
    bool IsInitialised() const;

    // Hands out the events that have completed, in order, and checks what runs (a recording at its
    // longest, a playback at its end). Throws the first exception a handler threw, after all of them ran.
    void Poll();
    // Suspend and resume the audio engine: a recording's length and a playback stand still meanwhile.
    int Pause();
    int Resume();

    PttController& GetPTT();

    // Lines about failures (and, at Info, about every transfer) go to standard error at the console
    // level; this client keeps no log file, so the file level is kept and has no other effect.
    void SetLogLevel(LogLevel console, LogLevel file);

    void SetServiceSettings(VoiceServiceSettings settings);
    // None: a sink that keeps time without sound. Another sink than the one set ends what plays.
    void SetPlaybackSink(std::shared_ptr<PlaybackSink> sink);
    const std::shared_ptr<PlaybackSink>& playbackSink() const;
    // Seconds on a steady clock; none: the system's steady clock.
    void SetClock(std::function<double()> clock);

    // Waits up to `seconds` for the worker to finish what it was given; true when it has.
    bool WaitForWorker(double seconds);

private:
    ITMGContext();
    detail::VoiceState* _state;
    PttController _ptt;
};

}  // namespace voice
