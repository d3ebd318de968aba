#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/AudioMixer.h"
#include "engine/core/CloneMap.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
const bool registered = ComponentRegistry::Register<AudioSource>(&AudioSource::ReadFields, &AudioSource::CopyFields);
}  // namespace

void AudioSource::ReadFields(AudioSource& source, FieldReader& fields) {
    fields.Read("volume", source, &AudioSource::SetVolume);
    fields.Read("loop", source, &AudioSource::SetLoop);
    fields.Read("playOnAwake", source, &AudioSource::SetPlayOnAwake);
}

void AudioSource::CopyFields(const AudioSource& from, AudioSource& to, const CloneMap& map) {
    to._clip = map.Map(from._clip);
    to._volume = from._volume;
    to._loop = from._loop;
    to._playOnAwake = from._playOnAwake;
}

AudioMixer& AudioSource::Mixer() const { return AudioMixer::Of(engine()); }

void AudioSource::Awake() {
    _voice = Mixer().AddVoice();
    if (_voice < 0)
        Debug::LogWarning("the audio source on '" + gameObject().name() + "' is silent: all " +
                          std::to_string(AudioMixer::kMaxVoices) + " voices of the mixer are taken");
}

void AudioSource::OnEnable() {
    if (_playOnAwake && clip()) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    if (_voice >= 0) Mixer().RemoveVoice(_voice);
    _voice = -1;
}

void AudioSource::Update() {
    if (_disposeWhenDone && !isPlaying() && !isPaused()) {
        _disposeWhenDone = false;
        engine().Destroy(gameObject());
    }
}

void AudioSource::SetClip(AudioClip* clip) {
    if (_clip.Raw() == clip && (!clip || _clip)) return;
    Stop();
    _clip = Handle<AudioClip>(clip);
}

void AudioSource::SetVolume(float volume) {
    if (std::isnan(volume)) throw std::invalid_argument("an audio source's volume is a number from 0 to 1");
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (_voice >= 0) Mixer().SetVolume(_voice, _volume);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (_voice >= 0) Mixer().SetLoop(_voice, _loop);
}

bool AudioSource::isPlaying() const { return _voice >= 0 && _play != 0 && Mixer().Status(_voice).sounding; }

bool AudioSource::isPaused() const { return _voice >= 0 && _play != 0 && Mixer().Status(_voice).paused; }

float AudioSource::time() const {
    if (_voice < 0 || _play == 0 || _frequency <= 0) return 0;
    const AudioMixer::VoiceStatus status = Mixer().Status(_voice);
    if (!status.sounding && !status.paused) return 0;
    return static_cast<float>(static_cast<double>(status.frame) / _frequency);
}

void AudioSource::Play() {
    AudioClip* played = clip();
    if (!played || _voice < 0 || !isActiveAndEnabled()) return;
    _frequency = played->frequency();
    _play = played->streamed() ? Mixer().Play(_voice, played->stream(), _volume, _loop)
                               : Mixer().Play(_voice, played->data(), _volume, _loop);
}

void AudioSource::Stop() {
    if (_voice >= 0 && _play != 0) Mixer().Stop(_voice);
    _play = 0;
}

void AudioSource::Pause() {
    if (_voice >= 0 && _play != 0) Mixer().Pause(_voice);
}

void AudioSource::UnPause() {
    if (_voice >= 0 && _play != 0) Mixer().UnPause(_voice);
}

AudioSource* AudioSource::PlayClipAtPoint(AudioClip* clip, Vector3 position, float volume) {
    if (!clip) return nullptr;
    GameObject& go = Engine::Current().CreateGameObject("One shot audio");
    go.transform().SetPosition(position);
    auto& source = go.AddComponent<AudioSource>();
    source._playOnAwake = false;
    source._disposeWhenDone = true;
    source.SetClip(clip);
    source.SetVolume(volume);
    source.Play();
    return &source;
}

}  // namespace engine
