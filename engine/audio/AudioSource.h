#pragma once
// A component that plays one clip at a volume, once or in a loop, through its engine's mixer
// (AudioMixer). Playback runs on the mixer's real clock, not on game time: a scaled or stopped game
// clock changes nothing of what is heard, and a play that does not loop ends after its clip's length.
// A source whose object is inactive (or that is disabled) is silent and stopped; one with playOnAwake
// plays its clip whenever it becomes active and enabled. Main thread only.
//
//   auto& source = go.AddComponent<engine::AudioSource>();
//   source.SetClip(clip);
//   source.Play();                    // from the start
//   AudioSource::PlayClipAtPoint(clip, {1, 2, 0});   // a temporary source, gone after the clip

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector3.h"

namespace engine {

class AudioMixer;
class CloneMap;
class FieldReader;

class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    ENGINE_TYPE_NAME("AudioSource")

    // The clip, or nullptr (none set, or destroyed since). Setting another clip stops the source.
    AudioClip* clip() const { return _clip.TryGet(); }
    void SetClip(AudioClip* clip);
    // 0 to 1; a value outside is clamped, and one that is not a number throws std::invalid_argument.
    float volume() const { return _volume; }
    void SetVolume(float volume);
    bool loop() const { return _loop; }
    void SetLoop(bool loop);
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    // Sounding now: played, and not stopped, paused or at its end.
    bool isPlaying() const;
    // Paused in the middle of a play (UnPause goes on from there).
    bool isPaused() const;
    // Seconds into the clip of the current play (0 when stopped or ended).
    float time() const;

    // Plays the clip from its start (again, when it plays already). Does nothing without a clip, or
    // while the source is not active and enabled.
    void Play();
    void Stop();
    void Pause();
    void UnPause();

    // Plays `clip` once at `position` on a source of a new object that is destroyed when the clip has
    // ended. Returns that source (nullptr for no clip).
    static AudioSource* PlayClipAtPoint(AudioClip* clip, Vector3 position, float volume = 1.0f);

    static void ReadFields(AudioSource& source, FieldReader& fields);
    // A clone gets the clip and the settings; it starts stopped (playOnAwake plays it on its Awake).
    static void CopyFields(const AudioSource& from, AudioSource& to, const CloneMap& map);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    AudioMixer& Mixer() const;

    Handle<AudioClip> _clip;
    float _volume = 1.0f;
    bool _loop = false;
    bool _playOnAwake = true;
    bool _disposeWhenDone = false;
    int _voice = -1;
    int _frequency = 0;  // of the samples the current play plays
    std::uint32_t _play = 0;
};

}  // namespace engine
