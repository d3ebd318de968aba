#include "sdk/voice/TimedPlaybackSink.h"

namespace voice {

bool TimedPlaybackSink::Start(DecodedVoice voice) {
    _playing = true;
    _paused = false;
    _remaining = voice.Seconds();
    _since = _clock();
    return true;
}

void TimedPlaybackSink::Pause() {
    if (!_playing || _paused) return;
    _remaining -= _clock() - _since;
    _paused = true;
}

void TimedPlaybackSink::Resume() {
    if (!_playing || !_paused) return;
    _since = _clock();
    _paused = false;
}

bool TimedPlaybackSink::Finished() {
    return _playing && !_paused && _clock() - _since >= _remaining;
}

}  // namespace voice
