#include "media/SoundManager.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/core/CloneMap.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/io/Preferences.h"
#include "script/LuaHelper.h"
#include "script/LuaManager.h"

namespace Thistlecombe {

namespace {
const bool registered = engine::ComponentRegistry::Register<SoundManager>({}, engine::CopyNothing);
}  // namespace

void SoundManager::Awake() {
    _audio = engine::Handle<engine::AudioSource>(gameObject().GetComponent<engine::AudioSource>());
}

engine::AudioSource* SoundManager::RequireAudio(const char* call) {
    if (!_audio) _audio = engine::Handle<engine::AudioSource>(gameObject().GetComponent<engine::AudioSource>());
    if (auto* audio = _audio.TryGet()) return audio;
    engine::Debug::LogError(std::string("SoundManager.") + call + ": the object '" + gameObject().name() +
                            "' has no audio source");
    return nullptr;
}

engine::AudioClip* SoundManager::LoadAudioClip(const std::string& path) {
    if (auto it = _sounds.find(path); it != _sounds.end()) {
        if (auto* clip = it->second.TryGet()) return clip;
        _sounds.erase(it);
    }
    engine::AudioClip* clip = nullptr;
    try {
        clip = engine::Resources::LoadAudioClip(path);
    } catch (const engine::AudioDecoder::DecodeError& e) {
        engine::Debug::LogError(std::string("SoundManager.LoadAudioClip: ") + e.what());
        return nullptr;
    }
    if (clip) _sounds.emplace(path, engine::Handle<engine::AudioClip>(clip));
    return clip;
}

bool SoundManager::CanPlayBackSound() const { return engine::PlayerPrefs::GetInt(kBackSoundKey, 1) == 1; }

bool SoundManager::CanPlaySoundEffect() const { return engine::PlayerPrefs::GetInt(kSoundEffectKey, 1) == 1; }

void SoundManager::PlayBacksound(const std::string& name, bool canPlay) {
    engine::AudioSource* audio = RequireAudio("PlayBacksound");
    if (!audio) return;
    const engine::AudioClip* current = audio->clip();
    if (canPlay && !(current && current->name() == name)) {
        audio->SetLoop(true);
        audio->SetClip(LoadAudioClip(name));
        audio->Play();
        return;
    }
    if (canPlay) return;  // that very music plays already
    audio->Stop();
    audio->SetClip(nullptr);
    if (auto* lua = LuaHelper::Service<LuaManager>()) lua->LuaGC();
}

void SoundManager::Play(engine::AudioClip* clip, engine::Vector3 position) {
    if (CanPlaySoundEffect()) engine::AudioSource::PlayClipAtPoint(clip, position);
}

}  // namespace Thistlecombe
