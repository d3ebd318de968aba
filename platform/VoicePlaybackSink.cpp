#include "platform/VoicePlaybackSink.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

VoicePlaybackSink::~VoicePlaybackSink() {
    // The clip goes with this sink: the source must not keep it.
    if (auto* source = _source.TryGet()) {
        source->Stop();
        source->SetClip(nullptr);
    }
}

bool VoicePlaybackSink::Start(voice::DecodedVoice voice) {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (!engine) return false;
    if (!_source) {
        auto& object = engine->CreateGameObject("VoicePlayback");
        engine->DontDestroyOnLoad(object);
        _source = engine::Handle<engine::AudioSource>(&object.AddComponent<engine::AudioSource>());
    }
    engine::AudioSource& source = *_source;
    try {
        auto clip = engine::AudioClip::FromSamples(std::move(voice.samples), voice.channels, voice.frequency, "voice message");
        source.Stop();
        source.SetClip(clip.get());
        _clip = std::move(clip);
    } catch (const std::invalid_argument&) {
        return false;
    }
    source.SetVolume(1.0f);
    source.SetLoop(false);
    source.Play();
    _playing = source.isPlaying();
    return _playing;
}

void VoicePlaybackSink::Stop() {
    _playing = false;
    if (auto* source = _source.TryGet()) source->Stop();
}

void VoicePlaybackSink::Pause() {
    if (auto* source = _source.TryGet()) source->Pause();
}

void VoicePlaybackSink::Resume() {
    if (auto* source = _source.TryGet()) source->UnPause();
}

bool VoicePlaybackSink::Finished() {
    if (!_playing) return false;
    auto* source = _source.TryGet();
    // A source destroyed under the message ends it.
    if (!source || (!source->isPlaying() && !source->isPaused())) {
        _playing = false;
        return true;
    }
    return false;
}
