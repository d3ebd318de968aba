#pragma once
// Voice messages played through the engine's mixer: each message becomes a clip of its samples on an
// audio source of the object "VoicePlayback" (made in the running engine when first needed, kept
// across scenes), and it has finished when the source has played it to its end. Main thread.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "sdk/voice/PlaybackSink.h"

class VoicePlaybackSink : public voice::PlaybackSink {
public:
    ~VoicePlaybackSink() override;

    bool Start(voice::DecodedVoice voice) override;
    void Stop() override;
    void Pause() override;
    void Resume() override;
    bool Finished() override;

    // The source the messages play on, or none before the first.
    engine::AudioSource* Source() const { return _source.TryGet(); }

private:
    engine::Handle<engine::AudioSource> _source;
    std::unique_ptr<engine::AudioClip> _clip;
    bool _playing = false;
};
