#pragma once
// Where the voice client's playback goes: decoded samples in, "finished" out. The host puts one in
// front of its audio output (ITMGContext::SetPlaybackSink); without one, TimedPlaybackSink keeps time
// without sound. Every member is called on the thread that calls ITMGContext::Poll (the main thread),
// from inside the client's own calls.

#include "sdk/voice/DecodedVoice.h"

namespace voice {

class PlaybackSink {
public:
    virtual ~PlaybackSink() = default;

    // Starts playing `voice` from its beginning, replacing anything playing. False when it cannot.
    virtual bool Start(DecodedVoice voice) = 0;
    // Ends the playback at once (no "finished" for it).
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // True once a started playback has played to its end; false while it plays, is paused or after Stop.
    virtual bool Finished() = 0;
};

}  // namespace voice
