#pragma once
// The older sound player the scripts may attach themselves: one music source (the audio source of its
// own object) and positional one-shot effects, each switched by a preference the component reads and
// never writes ("Thistlecombe_BackSound", "Thistlecombe_SoundEffect", 1 = on, the default). Clips come
// from the application's built-in resources and are kept by path once loaded. On an object without
// an audio source, the music calls give an error line and do nothing. Main thread only.

#include <map>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector3.h"

namespace Thistlecombe {

class SoundManager : public engine::Behaviour {
public:
    static constexpr const char* kBackSoundKey = "Thistlecombe_BackSound";
    static constexpr const char* kSoundEffectKey = "Thistlecombe_SoundEffect";

    SoundManager() = default;
    ENGINE_TYPE_NAME("Thistlecombe.SoundManager")

    // The clip of the built-in sound resource `path`, from the cache or loaded and cached; nullptr
    // when there is none (an error line when the file is not a sound).
    engine::AudioClip* LoadAudioClip(const std::string& path);
    bool CanPlayBackSound() const;
    bool CanPlaySoundEffect() const;
    // With `canPlay`, plays the resource `name` as looping music unless that very clip is on already;
    // without, stops the music, lets go of its clip and releases memory.
    void PlayBacksound(const std::string& name, bool canPlay);
    // Plays `clip` once at `position` when effects are switched on.
    void Play(engine::AudioClip* clip, engine::Vector3 position);

    engine::AudioSource* audio() const { return _audio.TryGet(); }

protected:
    void Awake() override;

private:
    engine::AudioSource* RequireAudio(const char* call);

    engine::Handle<engine::AudioSource> _audio;
    std::map<std::string, engine::Handle<engine::AudioClip>> _sounds;
};

}  // namespace Thistlecombe
