#pragma once
// A playback sink with no sound: a message "plays" for its length on the given clock, with pauses not
// counted. The client uses it when the host has given no sink.

#include <functional>

#include "sdk/voice/PlaybackSink.h"

namespace voice {

class TimedPlaybackSink : public PlaybackSink {
public:
    // `clock`: seconds on a steady clock.
    explicit TimedPlaybackSink(std::function<double()> clock) : _clock(std::move(clock)) {}

    bool Start(DecodedVoice voice) override;
    void Stop() override { _playing = false; }
    void Pause() override;
    void Resume() override;
    bool Finished() override;

private:
    std::function<double()> _clock;
    bool _playing = false;
    bool _paused = false;
    double _remaining = 0;  // seconds left when paused or at _since
    double _since = 0;
};

}  // namespace voice
