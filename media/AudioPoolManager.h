#pragma once
// Plays the game's background music and its short sound effects for the scripts. Clips come out of
// asset bundles through the host's ResourceManager; each sound plays on an AudioSource of a child of
// the pool root ("AudioPool", under the component's own object). Finished effect sources stay in the
// pool, inactive, and are reused by the next play of the same clip of the same bundle. The scripts
// pass on every call whether music or effects are switched on and at what volume; the component keeps
// only the global mute (OnSoundSilence / OnSoundOpen).
//
// An effect's end wait belongs to its play: it ends when that play stops sounding (the real playback
// of the mixer, whatever the time scale), waits while the play is paused, switches the source off only
// if no later play has started on it, and then calls the script's function. The music source is one
// for the component's life; of several music loads in flight the latest request is the one that
// plays. ResourceManager empties the pool after every bundle unload (CleanAudioSources). Created by the
// host as its third service; main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeName.h"
#include "runtime/Function.h"

namespace engine {
class Object;
}

class AudioPoolManager : public engine::Behaviour {
public:
    AudioPoolManager() = default;
    ENGINE_TYPE_NAME("AudioPoolManager")

    // Plays clip `name` of bundle `abName` as looping music; nothing for an empty name.
    void PlayMusic(const std::string& abName, const std::string& name, bool isMusicOpen, float musicVolume);
    // Plays clip `name` of bundle `abName` once on a pooled source and calls `luaFunc` (when set) once
    // that play has ended; nothing for an empty name.
    void PlayOneShot(const std::string& abName, const std::string& name, bool isSoundOpen, float soundVolume,
                     lua::Function luaFunc = {});
    // Every effect source named `name`: paused, resumed, or stopped and freed for reuse.
    void PauseSound(const std::string& name);
    void RestartSound(const std::string& name);
    void StopSound(const std::string& name);
    void StopMusic();
    void OnSoundOpen(bool isMusicOpen, float musicVolume, bool isSoundOpen, float soundVolume);
    void OnSoundSilence();
    void SetMusicVolume(bool isMusicOpen, float value);
    void SetSoundVolume(bool isSoundOpen, float value);
    // Stops and destroys every effect source and the music source; the mute and the pool root stay.
    void CleanAudioSources();

    // What the pool holds, for the host and its tests.
    engine::GameObject* poolRoot() const { return m_audionPoolRootObject.TryGet(); }
    engine::AudioSource* music() const { return _bgm.TryGet(); }
    std::vector<engine::AudioSource*> soundSources() const;
    bool isSilence() const { return _isSilence; }

protected:
    void Awake() override;

private:
    struct SoundSource {
        engine::Handle<engine::AudioSource> source;
        std::string abName;
        std::uint64_t play = 0;  // the play the source is on now
    };

    // The wait of an effect play: until the play stops sounding. A paused play still waits, and so does
    // a play the mixer has not started yet.
    struct PlayEnd {
        engine::Handle<AudioPoolManager> pool;
        engine::Handle<engine::AudioSource> source;
        std::uint64_t play = 0;
        bool keepWaiting() const;
    };

    float Effective(bool open, float volume) const { return open && !_isSilence ? volume : 0.0f; }
    // The first inactive source of `name` from `abName`, in creation order, or nullptr.
    SoundSource* GetUnusedAudioSource(const std::string& abName, const std::string& name);
    SoundSource* Find(const engine::AudioSource* source);
    // Whether `play` is still the play `source` is on.
    bool IsCurrentPlay(const engine::AudioSource* source, std::uint64_t play);
    engine::AudioSource& NewSource(const std::string& name, engine::AudioClip& clip, bool loop);
    void StartPlay(SoundSource& entry, float volume, lua::Function luaFunc);
    engine::Routine PlayOneShotCallback(lua::Function luaFunc, engine::Handle<engine::AudioSource> audioSource,
                                        std::uint64_t play);
    // The clip element 0 of a completed load holds, or nullptr after an error line (null or empty
    // arrays give none and say nothing).
    engine::AudioClip* ClipOf(const std::vector<engine::Object*>& objects, const std::string& abName,
                              const std::string& name) const;
    void LoadClip(const std::string& abName, const std::string& name,
                  std::function<void(const std::vector<engine::Object*>&)> done);
    void OnMusicLoaded(std::uint64_t request, const std::vector<engine::Object*>& objects, const std::string& abName,
                       const std::string& name, bool isMusicOpen, float musicVolume);
    void Deactivate(engine::AudioSource& source);

    engine::Handle<engine::GameObject> m_audionPoolRootObject;
    std::vector<SoundSource> _soundSources;
    engine::Handle<engine::AudioSource> _bgm;
    bool _isSilence = false;
    std::uint64_t _musicRequest = 0;  // the latest PlayMusic that asked for a load or played
    std::uint64_t _plays = 0;
};
